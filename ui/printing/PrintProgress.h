#pragma once

// What a print tells of its progress while it runs.
namespace wyrmholt::ui {

// A print's progress on screen, with a Cancel button.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // Shows that `done` of the pages are printed; false once the user has cancelled.
    virtual bool pagesDone(int done) = 0;
};

} // namespace wyrmholt::ui

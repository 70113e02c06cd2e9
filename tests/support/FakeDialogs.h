#pragma once

#include "ui/Dialogs.h"

#include <QPrinter>
#include <QtTest>
#include <deque>
#include <functional>
#include <optional>

// Answers the program's boxes, save dialog, print dialog and print preview
// for a window test and records what was shown. A save or print dialog, a
// preview or a question with no scripted answer fails the test.
class FakeDialogs final : public wyrmholt::ui::Dialogs {
public:
    struct Message {
        QString caption;
        QString text;
    };
    // The printer as the print dialog or the preview found it.
    struct PrintRequest {
        QPrinter::OutputFormat outputFormat;
        QString outputFileName;
        QString printerName;
        QPageLayout pageLayout;
    };
    // Makes the user's choices in the print dialog; returns whether the user prints.
    using PrintAnswer = std::function<bool(QPrinter &)>;
    // What the user does in the preview: it may paint the pages the preview
    // shows (`paint`) and print from it (`print`, which returns whether it printed).
    using PreviewAnswer = std::function<void(QPrinter &printer, const std::function<void(QPrinter &)> &paint,
                                             const std::function<bool()> &print)>;

    FakeDialogs() : m_previous(wyrmholt::ui::installDialogs(this)) {}
    ~FakeDialogs() override { wyrmholt::ui::installDialogs(m_previous); }
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    void showPlainMessage(const QString &caption, const QString &text) override
    {
        plainMessages.push_back({caption, text});
    }
    void showInformationMessage(const QString &caption, const QString &text) override
    {
        informationMessages.push_back({caption, text});
    }
    void showStopMessage(const QString &caption, const QString &text) override
    {
        stopMessages.push_back({caption, text});
        if (whileStopMessageShows)
            whileStopMessageShows();
    }
    std::optional<QString> askSaveFileName(QWidget *, const wyrmholt::ui::SaveDialogRequest &request) override
    {
        saveRequests.push_back(request);
        if (saveAnswers.empty()) {
            QTest::qFail("an unexpected save dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        // Taken apart rather than copied whole: GCC 12 wrongly sees a copied
        // optional<QString> as maybe uninitialized.
        const bool cancels = !saveAnswers.front().has_value();
        const QString path = saveAnswers.front().value_or(QString());
        saveAnswers.pop_front();
        if (cancels)
            return std::nullopt;
        return path;
    }

    bool askYesNo(QWidget *, const QString &caption, const QString &text) override
    {
        questions.push_back({caption, text});
        if (questionAnswers.empty()) {
            QTest::qFail("an unexpected question", __FILE__, __LINE__);
            return false;
        }
        const bool yes = questionAnswers.front();
        questionAnswers.pop_front();
        return yes;
    }

    bool askPrint(QWidget *parent, QPrinter &printer) override
    {
        printRequests.push_back(requestOf(printer));
        if (realPrintDialogs)
            return wyrmholt::ui::QtDialogs().askPrint(parent, printer);
        if (printAnswers.empty()) {
            QTest::qFail("an unexpected print dialog", __FILE__, __LINE__);
            return false;
        }
        const PrintAnswer answer = printAnswers.front();
        printAnswers.pop_front();
        return answer(printer);
    }

    void showPrintPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter &)> &paint,
                          const std::function<bool(QWidget *)> &print) override
    {
        previewRequests.push_back(requestOf(printer));
        if (realPrintDialogs) {
            wyrmholt::ui::QtDialogs().showPrintPreview(parent, printer, paint, print);
            return;
        }
        if (previewAnswers.empty()) {
            QTest::qFail("an unexpected print preview", __FILE__, __LINE__);
            return;
        }
        const PreviewAnswer answer = previewAnswers.front();
        previewAnswers.pop_front();
        answer(printer, paint, [&print, parent] { return print(parent); });
    }

    // Counts the pages as a progress dialog would show them, and cancels
    // where cancelAtPage says.
    class Progress final : public wyrmholt::ui::PrintProgress {
    public:
        explicit Progress(FakeDialogs &fake) : m_fake(fake) {}
        bool pagesDone(int done) override
        {
            m_fake.progressShown.back().push_back(done);
            return !(m_fake.cancelAtPage && done >= *m_fake.cancelAtPage);
        }

    private:
        FakeDialogs &m_fake;
    };

    std::unique_ptr<wyrmholt::ui::PrintProgress> showPrintProgress(QWidget *, int pages) override
    {
        progressRequests.push_back(pages);
        progressShown.emplace_back();
        return std::make_unique<Progress>(*this);
    }

    QStringList stopTexts() const { return texts(stopMessages); }
    QStringList plainTexts() const { return texts(plainMessages); }
    QStringList informationTexts() const { return texts(informationMessages); }

    std::vector<Message> plainMessages;
    std::vector<Message> informationMessages;
    std::vector<Message> stopMessages;
    std::vector<wyrmholt::ui::SaveDialogRequest> saveRequests;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<Message> questions;
    std::deque<bool> questionAnswers;
    std::vector<PrintRequest> printRequests;
    std::deque<PrintAnswer> printAnswers;
    // Program's own print dialog and preview, opened for real, while the
    // boxes and questions stay answered here.
    bool realPrintDialogs = false;
    std::vector<PrintRequest> previewRequests;
    std::deque<PreviewAnswer> previewAnswers;
    // The pages of each print's progress, and the pages done as each print told them.
    std::vector<int> progressRequests;
    std::vector<std::vector<int>> progressShown;
    // A print's progress says Cancel once this many pages are done.
    std::optional<int> cancelAtPage;
    // Runs while a stop box would be on screen, to look at the windows behind it.
    std::function<void()> whileStopMessageShows;

private:
    static PrintRequest requestOf(const QPrinter &printer)
    {
        return {printer.outputFormat(), printer.outputFileName(), printer.printerName(), printer.pageLayout()};
    }

    static QStringList texts(const std::vector<Message> &messages)
    {
        QStringList texts;
        for (const Message &m : messages)
            texts << m.text;
        return texts;
    }

    wyrmholt::ui::Dialogs *m_previous;
};

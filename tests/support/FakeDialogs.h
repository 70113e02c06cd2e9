#pragma once

#include "ui/Dialogs.h"

#include <QtTest>
#include <deque>

// Answers the program's boxes and save dialog for a window test and records
// what was shown. A save dialog with no scripted answer fails the test.
class FakeDialogs final : public wyrmholt::ui::Dialogs {
public:
    struct Message {
        QString caption;
        QString text;
    };

    FakeDialogs() : m_previous(wyrmholt::ui::installDialogs(this)) {}
    ~FakeDialogs() override { wyrmholt::ui::installDialogs(m_previous); }
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    void showPlainMessage(const QString &caption, const QString &text) override
    {
        plainMessages.push_back({caption, text});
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

    QStringList stopTexts() const
    {
        QStringList texts;
        for (const Message &m : stopMessages)
            texts << m.text;
        return texts;
    }

    std::vector<Message> plainMessages;
    std::vector<Message> stopMessages;
    std::vector<wyrmholt::ui::SaveDialogRequest> saveRequests;
    std::deque<std::optional<QString>> saveAnswers;
    // Runs while a stop box would be on screen, to look at the windows behind it.
    std::function<void()> whileStopMessageShows;

private:
    wyrmholt::ui::Dialogs *m_previous;
};

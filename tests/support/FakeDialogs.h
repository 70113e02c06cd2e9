#pragma once

#include "ui/Dialogs.h"

#include <QPrinter>
#include <QtTest>
#include <deque>
#include <functional>

// Answers the program's boxes, save dialog and print dialog for a window test
// and records what was shown. A save or print dialog with no scripted answer
// fails the test.
class FakeDialogs final : public wyrmholt::ui::Dialogs {
public:
    struct Message {
        QString caption;
        QString text;
    };
    // The printer as the print dialog found it.
    struct PrintRequest {
        QPrinter::OutputFormat outputFormat;
        QString outputFileName;
        QPageLayout pageLayout;
    };
    // Makes the user's choices in the print dialog; returns whether the user prints.
    using PrintAnswer = std::function<bool(QPrinter &)>;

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

    bool askPrint(QWidget *, QPrinter &printer) override
    {
        printRequests.push_back({printer.outputFormat(), printer.outputFileName(), printer.pageLayout()});
        if (printAnswers.empty()) {
            QTest::qFail("an unexpected print dialog", __FILE__, __LINE__);
            return false;
        }
        const PrintAnswer answer = printAnswers.front();
        printAnswers.pop_front();
        return answer(printer);
    }

    QStringList stopTexts() const { return texts(stopMessages); }
    QStringList plainTexts() const { return texts(plainMessages); }

    std::vector<Message> plainMessages;
    std::vector<Message> stopMessages;
    std::vector<wyrmholt::ui::SaveDialogRequest> saveRequests;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<PrintRequest> printRequests;
    std::deque<PrintAnswer> printAnswers;
    // Runs while a stop box would be on screen, to look at the windows behind it.
    std::function<void()> whileStopMessageShows;

private:
    static QStringList texts(const std::vector<Message> &messages)
    {
        QStringList texts;
        for (const Message &m : messages)
            texts << m.text;
        return texts;
    }

    wyrmholt::ui::Dialogs *m_previous;
};

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// The reading end of a named pipe, on a thread of its own, so that a writer
// in the test's thread meets a reader that takes everything, one that takes
// little at a time, one that holds the pipe open and never reads, one that
// takes a few bytes and leaves, or one that takes nothing for a pause and then
// everything.
class PipeReader {
public:
    enum class Manner { Whole, Slowly, Never, LeavesEarly, AfterPause };
    // How long a reader that pauses first takes nothing.
    static constexpr std::chrono::milliseconds pause{600};
    // What a reader that leaves early takes first.
    static constexpr qsizetype takenBeforeLeaving = 1000;

    // A capacity above 0 sets how much the pipe holds (F_SETPIPE_SZ; one
    // page at least), so that a small file fills it too.
    PipeReader(const QString &path, Manner manner, int capacity = 0)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          m_opened(m_fd >= 0 && (capacity <= 0 || ::fcntl(m_fd, F_SETPIPE_SZ, capacity) >= 0)), m_manner(manner)
    {
        if (m_opened)
            m_thread = std::thread([this] { read(); });
    }
    PipeReader(const PipeReader &) = delete;
    PipeReader &operator=(const PipeReader &) = delete;
    ~PipeReader()
    {
        finish();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool isOpen() const { return m_opened; }

    // What came through, once the writer is done with the pipe.
    QByteArray received()
    {
        finish();
        return m_received;
    }

private:
    void finish()
    {
        m_writerDone = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    void read()
    {
        using namespace std::chrono_literals;
        if (m_manner == Manner::AfterPause)
            std::this_thread::sleep_for(pause);
        char buffer[8192];
        for (;;) {
            if (m_manner == Manner::LeavesEarly && m_received.size() == takenBeforeLeaving) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            if (m_manner == Manner::Never) {
                if (m_writerDone)
                    return;
                std::this_thread::sleep_for(1ms);
                continue;
            }
            const size_t wanted =
                m_manner == Manner::LeavesEarly ? size_t(takenBeforeLeaving - m_received.size()) : sizeof buffer;
            const ssize_t length = ::read(m_fd, buffer, wanted);
            if (length > 0) {
                m_received.append(buffer, length);
                if (m_manner == Manner::Slowly)
                    std::this_thread::sleep_for(20ms);
                continue;
            }
            // Once the writer is done, an empty pipe stays empty.
            if (m_writerDone)
                return;
            std::this_thread::sleep_for(1ms);
        }
    }

    int m_fd;
    const bool m_opened;
    const Manner m_manner;
    QByteArray m_received;
    std::atomic<bool> m_writerDone = false;
    std::thread m_thread;
};

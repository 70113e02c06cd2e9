#include "sheet/FileReplacement.h"

#include "sheet/FileFailureText.h"
#include "sheet/SheetWriter.h"
#include "support/FileContents.h"
#include "support/RuleTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace wyrmholt;

namespace {

const QByteArray earlierSheet = "<html>the earlier sheet</html>\r\n";
const QByteArray newSheet = SheetWriter::sheetBytes(Character{});

// The failure text, or an empty text when the write went through.
QString writeFailure(const QString &path, const QByteArray &contents, const FileDataCalls &calls = {})
{
    return failureOf([&] { replaceFileContents(path, contents, calls); }).value_or(QString());
}

struct stat statusOf(const QString &path, bool followLinks = true)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        status.st_mode = 0;
    return status;
}

mode_t permissionsOf(const QString &path)
{
    return statusOf(path).st_mode & 07777;
}

bool changeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeLink(const QString &linkText, const QString &linkPath)
{
    return ::symlink(QFile::encodeName(linkText).constData(), QFile::encodeName(linkPath).constData()) == 0;
}

QByteArray linkText(const QString &path)
{
    QByteArray text(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    return text.left(length < 0 ? 0 : length);
}

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_saved(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

// A disk that reports `error` at one call: at write once `room` bytes are
// written, or at fsync, or at close.
enum class FailingCall { Write, Fsync, Close };

FileDataCalls diskThatFails(FailingCall call, int error, size_t room)
{
    auto left = std::make_shared<size_t>(room);
    FileDataCalls calls;
    if (call == FailingCall::Write) {
        calls.write = [left, error](int fd, const void *data, size_t size) -> ssize_t {
            if (*left == 0) {
                errno = error;
                return -1;
            }
            const ssize_t written = ::write(fd, data, std::min(size, *left));
            if (written > 0)
                *left -= size_t(written);
            return written;
        };
    } else if (call == FailingCall::Fsync) {
        calls.fsync = [error](int) {
            errno = error;
            return -1;
        };
    } else {
        calls.close = [error](int fd) {
            ::close(fd);
            errno = error;
            return -1;
        };
    }
    return calls;
}

// A folder in which no new file can be made, for the reason `error`.
FileDataCalls folderThatRefuses(int error)
{
    FileDataCalls calls;
    calls.makeTemporary = [error](char *, int) {
        errno = error;
        return -1;
    };
    return calls;
}

// A folder that makes the new file but refuses, for the reason `error`, to
// rename it over the target.
FileDataCalls renameThatFails(int error)
{
    FileDataCalls calls;
    calls.rename = [error](const char *, const char *) {
        errno = error;
        return -1;
    };
    return calls;
}

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Saves a fresh character to path in the helper program, as "nobody" when
// asked and the tests run as root. False, with the helper stopped, when the
// save has not ended within 30 s.
bool saveInHelper(QProcess &save, const QString &helper, const QString &path, bool asAnotherUser)
{
    if (asAnotherUser && ::geteuid() == 0)
        save.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                    helper, path});
    else
        save.start(helper, {path});
    if (save.waitForFinished())
        return true;
    save.kill();
    save.waitForFinished();
    return false;
}

// Reads a pipe on a thread of its own until `expected` bytes have come, or
// for at most 30 s, so that a writer that waits for room goes on.
class PipeReader {
public:
    PipeReader(const QString &path, qsizetype expected)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), m_expected(expected)
    {
        if (m_fd >= 0)
            m_thread = std::thread([this] { readUntilComplete(); });
    }
    PipeReader(const PipeReader &) = delete;
    PipeReader &operator=(const PipeReader &) = delete;
    ~PipeReader()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool isOpen() const { return m_fd >= 0; }

    QByteArray received()
    {
        m_thread.join();
        return m_received;
    }

private:
    void readUntilComplete()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        char buffer[4096];
        while (m_received.size() < m_expected && std::chrono::steady_clock::now() < deadline) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length > 0)
                m_received.append(buffer, length);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int m_fd;
    qsizetype m_expected;
    QByteArray m_received;
    std::thread m_thread;
};

} // namespace

Q_DECLARE_METATYPE(FailingCall)

class FileReplacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureText_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("EACCES") << EACCES << "File access denied";
        QTest::newRow("EPERM") << EPERM << "File access denied";
        QTest::newRow("EROFS") << EROFS << "File access denied";
        QTest::newRow("EISDIR") << EISDIR << "File access denied";
        QTest::newRow("ETXTBSY") << ETXTBSY << "File access denied";
        QTest::newRow("ENOENT") << ENOENT << "Invalid filename";
        QTest::newRow("ENOTDIR") << ENOTDIR << "Invalid filename";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
        QTest::newRow("ELOOP") << ELOOP << "Invalid filename";
        QTest::newRow("EMFILE") << EMFILE << "Too many open files";
        QTest::newRow("ENFILE") << ENFILE << "Too many open files";
        QTest::newRow("ENOSPC") << ENOSPC << "I/O error 112";
        QTest::newRow("EDQUOT") << EDQUOT << "I/O error 112";
        // Numbers that happen to equal the old codes 3, 4 and 5 keep their own.
        QTest::newRow("ESRCH") << ESRCH << "I/O error 3";
        QTest::newRow("EINTR") << EINTR << "I/O error 4";
        QTest::newRow("EIO") << EIO << "I/O error 5";
        QTest::newRow("EFBIG") << EFBIG << "I/O error 27";
        QTest::newRow("EBUSY") << EBUSY << "I/O error 16";
    }
    void failureText()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(fileFailureText(error), text);
    }

    void unusablePath_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing folder") << "missing/character.htm"
                                        << "Invalid filename";
        QTest::newRow("folder as target") << "folder"
                                          << "File access denied";
        QTest::newRow("folder through a link") << "link-to-folder"
                                               << "File access denied";
        QTest::newRow("path through a file") << "file.htm/character.htm"
                                             << "Invalid filename";
        QTest::newRow("name too long") << QString(300, u'n') << "Invalid filename";
        QTest::newRow("loop of links") << "loop-a"
                                       << "Invalid filename";
        QTest::newRow("link into a missing folder") << "link-to-missing"
                                                    << "Invalid filename";
    }
    void unusablePath()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("file.htm")), earlierSheet));
        QVERIFY(makeLink(QStringLiteral("folder"), dir.filePath(QStringLiteral("link-to-folder"))));
        QVERIFY(makeLink(QStringLiteral("loop-b"), dir.filePath(QStringLiteral("loop-a"))));
        QVERIFY(makeLink(QStringLiteral("loop-a"), dir.filePath(QStringLiteral("loop-b"))));
        QVERIFY(makeLink(QStringLiteral("missing/character.htm"), dir.filePath(QStringLiteral("link-to-missing"))));
        const QStringList before = folderEntries(dir.path());

        QCOMPARE(writeFailure(dir.filePath(relativePath), newSheet), text);
        QCOMPARE(folderEntries(dir.path()), before);
        QVERIFY(folderEntries(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("file.htm"))), earlierSheet);
    }

    // A disk that fills up at any step leaves the earlier sheet as it was, or
    // no file at all, and never a temporary file.
    void failingDisk_data()
    {
        QTest::addColumn<FailingCall>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<QString>("text");
        for (bool earlier : {true, false}) {
            const char *suffix = earlier ? "over an earlier sheet" : "as a new file";
            QTest::addRow("full at the first write, %s", suffix)
                << FailingCall::Write << ENOSPC << 0 << earlier << "I/O error 112";
            QTest::addRow("full after a short write, %s", suffix)
                << FailingCall::Write << ENOSPC << 100 << earlier << "I/O error 112";
            QTest::addRow("quota at fsync, %s", suffix)
                << FailingCall::Fsync << EDQUOT << 0 << earlier << "I/O error 112";
            QTest::addRow("full at close, %s", suffix)
                << FailingCall::Close << ENOSPC << 0 << earlier << "I/O error 112";
            QTest::addRow("device error at fsync, %s", suffix)
                << FailingCall::Fsync << EIO << 0 << earlier << "I/O error 5";
        }
    }
    void failingDisk()
    {
        QFETCH(FailingCall, call);
        QFETCH(int, error);
        QFETCH(int, room);
        QFETCH(bool, earlierFile);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        if (earlierFile)
            QVERIFY(writeBytes(path, earlierSheet));

        QCOMPARE(writeFailure(path, newSheet, diskThatFails(call, error, size_t(room))), text);
        if (earlierFile) {
            QCOMPARE(fileBytes(path), earlierSheet);
            QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
        } else {
            QVERIFY(folderEntries(dir.path()).isEmpty());
        }
    }

    // A failure to make the new file, other than a refusal for lack of
    // permission, or a failure to reserve room for writing in place after
    // such a refusal: the earlier sheet stays byte for byte, nothing written.
    void failureBeforeTheSheetIsTouched_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no free inode") << false << ENOSPC << "I/O error 112";
        QTest::newRow("quota") << false << EDQUOT << "I/O error 112";
        QTest::newRow("open-files limit of the process") << false << EMFILE << "Too many open files";
        QTest::newRow("open-files limit of the system") << false << ENFILE << "Too many open files";
        QTest::newRow("device error") << false << EIO << "I/O error 5";
        QTest::newRow("read-only file system") << false << EROFS << "File access denied";
        QTest::newRow("in place, disk full") << true << ENOSPC << "I/O error 112";
        QTest::newRow("in place, quota") << true << EDQUOT << "I/O error 112";
        QTest::newRow("in place, file-size limit") << true << EFBIG << "I/O error 27";
    }
    void failureBeforeTheSheetIsTouched()
    {
        QFETCH(bool, inPlace);
        QFETCH(int, error);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));
        FileDataCalls calls = folderThatRefuses(inPlace ? EACCES : error);
        if (inPlace)
            calls.reserve = [error](int, off_t, off_t) { return error; };
        bool written = false;
        calls.write = [&written](int fd, const void *data, size_t size) {
            written = true;
            return ::write(fd, data, size);
        };

        QCOMPARE(writeFailure(path, newSheet, calls), text);
        QVERIFY(!written);
        QCOMPARE(fileBytes(path), earlierSheet);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }

    // Written in place, the sheet is exactly the new one, whatever length the
    // earlier one had.
    void inPlaceWriteGivesExactlyTheNewSheet_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QByteArray>("earlier");
        QTest::newRow("shorter earlier sheet") << EACCES << earlierSheet;
        QTest::newRow("longer earlier sheet") << EPERM << QByteArray(newSheet.size() * 3, 'x');
        QTest::newRow("empty earlier sheet") << EACCES << QByteArray();
    }
    void inPlaceWriteGivesExactlyTheNewSheet()
    {
        QFETCH(int, refusal);
        QFETCH(QByteArray, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlier));
        const ino_t before = inodeOf(path);

        QCOMPARE(writeFailure(path, newSheet, folderThatRefuses(refusal)), QString());
        QCOMPARE(fileBytes(path), newSheet);
        QCOMPARE(inodeOf(path), before);
    }

    void shortAndInterruptedWritesComplete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        auto calls = std::make_shared<int>(0);
        FileDataCalls fickle;
        fickle.write = [calls](int fd, const void *data, size_t size) -> ssize_t {
            if (++*calls % 2 == 0) {
                errno = EINTR;
                return -1;
            }
            return ::write(fd, data, std::min<size_t>(size, 7));
        };
        QCOMPARE(writeFailure(path, newSheet, fickle), QString());
        QCOMPARE(fileBytes(path), newSheet);
        QVERIFY(*calls > newSheet.size() / 7);
    }

    // A real limit from the kernel: the write fails with EFBIG part-way.
    void fileSizeLimitKeepsEarlierSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));

        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64;
        const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString text = writeFailure(path, newSheet);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);

        QCOMPARE(text, QStringLiteral("I/O error 27"));
        QCOMPARE(fileBytes(path), earlierSheet);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }

    void replacedFileKeepsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group reads") << 0640;
        QTest::newRow("everyone writes") << 0666;
        QTest::newRow("executable") << 0755;
    }
    void replacedFileKeepsPermissions()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));
        QVERIFY(changeMode(path, mode_t(mode)));
        const UmaskScope maskScope{077};

        QCOMPARE(writeFailure(path, newSheet), QString());
        QCOMPARE(fileBytes(path), newSheet);
        QCOMPARE(permissionsOf(path), mode_t(mode));
    }

    void newFileGetsUsualPermissions_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 022") << 022 << 0644;
        QTest::newRow("umask 077") << 077 << 0600;
        QTest::newRow("umask 002") << 002 << 0664;
    }
    void newFileGetsUsualPermissions()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        const UmaskScope maskScope{mode_t(mask)};

        QCOMPARE(writeFailure(path, newSheet), QString());
        QCOMPARE(permissionsOf(path), mode_t(mode));
    }

    // The link stays a link, unchanged, and the file it ends at gets the sheet.
    void linkedTargetIsReplaced_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("relative link into another folder") << QStringList{"../sheets/character.htm"} << true;
        QTest::newRow("chain of links") << QStringList{"second-link", "../sheets/character.htm"} << true;
        QTest::newRow("dangling link") << QStringList{"../sheets/character.htm"} << false;
    }
    void linkedTargetIsReplaced()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("links")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheets")));
        const QString target = dir.filePath(QStringLiteral("sheets/character.htm"));
        if (targetExists)
            QVERIFY(writeBytes(target, earlierSheet));
        const QString link = dir.filePath(QStringLiteral("links/first-link"));
        QVERIFY(makeLink(links.first(), link));
        if (links.size() > 1)
            QVERIFY(makeLink(links.last(), dir.filePath(QStringLiteral("links/second-link"))));

        QCOMPARE(writeFailure(link, newSheet), QString());
        QCOMPARE(fileBytes(target), newSheet);
        QVERIFY(S_ISLNK(statusOf(link, false).st_mode));
        QCOMPARE(linkText(link), QFile::encodeName(links.first()));
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("sheets"))), QStringList{QStringLiteral("character.htm")});
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("links"))).size(), links.size());
    }

    // Renaming would swap a pipe or a device for a plain file; they are
    // written to instead, and a reader gets the whole sheet however little
    // of it the pipe holds at a time.
    void pipeIsWrittenToNotReplaced_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("sheet that fits in the pipe") << newSheet;
        QTest::newRow("sheet larger than the pipe holds") << QByteArray(4 << 20, 'x');
    }
    void pipeIsWrittenToNotReplaced()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        PipeReader reader(path, contents.size());
        QVERIFY(reader.isOpen());

        QCOMPARE(writeFailure(path, contents), QString());
        QCOMPARE(reader.received(), contents);
        QVERIFY(S_ISFIFO(statusOf(path).st_mode));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("pipe")});
    }

    // Opening a pipe for writing would wait until someone reads it, holding
    // the window; it fails at once with the system's code instead. The save
    // runs in the helper, so that a wait cannot hold the tests.
    void pipeWithoutReaderFailsAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.htm"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        QProcess save;
        QVERIFY2(saveInHelper(save, QStringLiteral(SAVE_HELPER), path, false), "the save waits for a reader");
        QCOMPARE(QString::fromUtf8(save.readAllStandardOutput()), QStringLiteral("I/O error 6"));
        QCOMPARE(save.exitCode(), 1);
        QVERIFY(S_ISFIFO(statusOf(path).st_mode));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("sheet.htm")});
    }

    // A folder may let the new file be made and still refuse the rename over
    // the target, as a sticky folder does with another user's file. A target
    // that may be written is then written in place, after the new file is
    // removed and room is reserved; anything else keeps the earlier sheet.
    void refusedRename_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<int>("reserveError");
        QTest::addColumn<QString>("text");
        QTest::newRow("EPERM, written in place") << EPERM << true << 0 << "";
        QTest::newRow("EACCES, written in place") << EACCES << true << 0 << "";
        QTest::newRow("EPERM, no room in place") << EPERM << true << ENOSPC << "I/O error 112";
        QTest::newRow("EPERM, no earlier sheet") << EPERM << false << 0 << "File access denied";
        QTest::newRow("other failure") << EBUSY << true << 0 << "I/O error 16";
    }
    void refusedRename()
    {
        QFETCH(int, error);
        QFETCH(bool, earlierFile);
        QFETCH(int, reserveError);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        if (earlierFile)
            QVERIFY(writeBytes(path, earlierSheet));
        const ino_t before = inodeOf(path);
        FileDataCalls calls = renameThatFails(error);
        QStringList entriesAtReserve;
        calls.reserve = [&](int fd, off_t offset, off_t length) {
            entriesAtReserve = folderEntries(dir.path());
            return reserveError != 0 ? reserveError : ::posix_fallocate(fd, offset, length);
        };

        QCOMPARE(writeFailure(path, newSheet, calls), text);
        if (!earlierFile) {
            QVERIFY(folderEntries(dir.path()).isEmpty());
            return;
        }
        const bool writtenInPlace = text.isEmpty();
        QCOMPARE(fileBytes(path), writtenInPlace ? newSheet : earlierSheet);
        QCOMPARE(inodeOf(path), before);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
        if (reserveError != 0 || writtenInPlace)
            QCOMPARE(entriesAtReserve, QStringList{QStringLiteral("character.htm")});
    }

    // File permissions bind only a user other than root, so these cases run
    // the save in a helper as "nobody" when the tests run as root.
    void permissionsOfAnotherUser_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("read-only file is refused") << 0777 << 0444 << "File access denied" << earlierSheet << true;
        QTest::newRow("no new file in a read-only folder")
            << 0555 << 0 << "File access denied" << QByteArray() << false;
        QTest::newRow("writable file in a read-only folder is written in place")
            << 0555 << 0666 << "" << newSheet << true;
        QTest::newRow("writable file in a writable folder is replaced") << 0777 << 0666 << "" << newSheet << false;
        QTest::newRow("writable file in a sticky folder is written in place")
            << 01777 << 0666 << "" << newSheet << true;
    }
    void permissionsOfAnotherUser()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(QString, text);
        QFETCH(QByteArray, contents);
        QFETCH(bool, sameFile);
        if ((folderMode & S_ISVTX) != 0 && ::geteuid() != 0)
            QSKIP("a sticky folder binds only a user who owns neither it nor the file");
        // Under /tmp, which every user can pass through.
        QTemporaryDir dir(QStringLiteral("/tmp/wyrmholt-sheet-XXXXXX"));
        QVERIFY(dir.isValid());
        QVERIFY(changeMode(dir.path(), 0755));
        const QString helper = dir.filePath(QStringLiteral("save-helper"));
        QVERIFY(QFile::copy(QStringLiteral(SAVE_HELPER), helper));
        QVERIFY(changeMode(helper, 0755));
        const QString folder = dir.filePath(QStringLiteral("sheets"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sheets")));
        const QString path = folder + QStringLiteral("/character.htm");
        if (fileMode != 0) {
            QVERIFY(writeBytes(path, earlierSheet));
            QVERIFY(changeMode(path, mode_t(fileMode)));
        }
        const ino_t fileBefore = statusOf(path).st_ino;
        QVERIFY(changeMode(folder, mode_t(folderMode)));

        QProcess save;
        const bool ended = saveInHelper(save, helper, path, true);
        QVERIFY(changeMode(folder, 0755));
        QVERIFY2(ended, "the helper did not end");

        QCOMPARE(QString::fromUtf8(save.readAllStandardOutput()), text);
        QCOMPARE(save.exitCode(), text.isEmpty() ? 0 : 1);
        if (contents.isEmpty()) {
            QVERIFY(folderEntries(folder).isEmpty());
            return;
        }
        QCOMPARE(fileBytes(path), contents);
        QCOMPARE(permissionsOf(path), mode_t(fileMode));
        QCOMPARE(statusOf(path).st_ino == fileBefore, sameFile);
        QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("character.htm")});
    }
};

QTEST_GUILESS_MAIN(FileReplacementTest)
#include "FileReplacementTest.moc"

#include "ui/ApplicationTitle.h"
#include "ui/startup/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Placement.h"

#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QtTest>
#include <cstdlib>

using namespace wyrmholt::ui;
using namespace windowtest;

Q_DECLARE_METATYPE(FirstPosition)

namespace {

QString repeated(const QString &words, int times)
{
    QStringList copies;
    for (int i = 0; i < times; ++i)
        copies << words;
    return copies.join(u' ');
}

} // namespace

// The windows on a 1280 × 1024 screen at scale factor 2, where Qt's pixels make
// a screen of 640 × 512: too small for some of the places the layout gives.
// As on X11 without a window manager, windows have no frame, and Qt cannot
// guess one from another window.
class ScreenPlacementTest : public ProgramSuite {
    Q_OBJECT
public:
    ScreenPlacementTest() : ProgramSuite(shortCatalogues()) {}

    static void initMain()
    {
        static QTemporaryDir folder;
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(
                   R"({"windowFrameMargins": false, "screens": [{"name": "large", "width": 1280, "height": 1024}]})")
                < 0)
            qFatal("cannot write the screen's configuration");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        qputenv("QT_SCALE_FACTOR", "2");
    }

private:
    QRect available() const { return program->Form1.screen()->availableGeometry(); }

    void verifyWhollyOnScreen(const QWidget &window)
    {
        QVERIFY2(available().contains(window.frameGeometry()), qPrintable(window.windowTitle()));
    }

    // Centred by the whole frame, to the pixel that halving leaves.
    static bool centred(const QWidget &window)
    {
        const QPoint offCentre = window.frameGeometry().center() - window.screen()->geometry().center();
        return std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1;
    }

private Q_SLOTS:
    void screen()
    {
        QCOMPARE(program->Form1.screen()->geometry(), QRect(0, 0, 640, 512));
        QCOMPARE(available(), QRect(0, 0, 640, 512));
    }

    // A window whose place reaches past the screen moves just enough to lie
    // whole on it, and keeps its size; one that fits stays where it is meant.
    void firstPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("frameTopLeft");
        QTest::newRow("main window, centred") << "Form1" << QString() << QSize(407, 282) << QPoint(116, 115);
        QTest::newRow("nonweapon, centred") << "Form3"
                                            << "profbut" << QSize(312, 164) << QPoint(164, 174);
        QTest::newRow("weapons, 270, 202: to the right edge") << "Form4"
                                                              << "SpeedButton2" << QSize(377, 202) << QPoint(263, 202);
        QTest::newRow("equipment, 200, 136: to the right edge")
            << "Form5"
            << "SpeedButton3" << QSize(489, 242) << QPoint(151, 136);
        QTest::newRow("About, 311, 239: fits") << "Form2"
                                               << "SpeedButton1" << QSize(253, 111) << QPoint(311, 239);
    }
    void firstPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QSize, client);
        QFETCH(QPoint, frameTopLeft);
        QWidget *shown = windowNamed(window);
        if (!button.isEmpty())
            QTest::mouseClick(child(&program->Form1, button), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QCOMPARE(shown->size(), client);
        QTRY_COMPARE(shown->frameGeometry().topLeft(), frameTopLeft);
        verifyWhollyOnScreen(*shown);
    }

    // Moved by the program only when first shown: the user's place is kept.
    void laterShowingsKeepTheUsersPlace()
    {
        TForm4 &weapons = program->Form4;
        QTest::mouseClick(program->Form1.SpeedButton2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&weapons));
        weapons.move(400, 400);
        QTest::mouseClick(weapons.SpeedButton3, Qt::LeftButton);
        QVERIFY(!weapons.isVisible());
        QTest::mouseClick(program->Form1.SpeedButton2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&weapons));
        QCOMPARE(weapons.frameGeometry().topLeft(), QPoint(400, 400));
    }

    // Boxes are centred by their whole frame, also with no window shown to
    // guess a frame from, and are at least as wide as their caption needs.
    void boxes_data()
    {
        QTest::addColumn<bool>("mainWindowShown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("short text") << true << applicationTitle << "I/O error 112.";
        QTest::newRow("short text, alone") << false << applicationTitle << "Roll Statistics First!";
        QTest::newRow("long text") << true << applicationTitle
                                   << repeated(QStringLiteral("'Longsword of the northern reaches (12)'"), 20);
    }
    void boxes()
    {
        QFETCH(bool, mainWindowShown);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        if (!mainWindowShown)
            program->Form1.hide();
        MessageBox box(QMessageBox::Critical, caption, text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), caption);
        QCOMPARE(box.text(), text);
        QTRY_VERIFY2(
            centred(box),
            qPrintable(QStringLiteral("frame %1, %2").arg(box.frameGeometry().x()).arg(box.frameGeometry().y())));
        verifyWhollyOnScreen(box);
        const int frame = box.frameGeometry().width() - box.width();
        QVERIFY2(box.width() >= std::min(captionWidth(caption), available().width() - frame),
                 qPrintable(QString::number(box.width())));
        QVERIFY(captionWidth(caption)
                > QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(caption));
    }

    // The places on a plain 1024 × 768 screen stay as the layout gives them,
    // with the frame a window manager draws (a 20-pixel title bar, 1-pixel
    // borders); where a place reaches past the available area, it moves in
    // just so far.
    void placeOnScreen_data()
    {
        QTest::addColumn<FirstPosition>("position");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QRect plain(0, 0, 1024, 768);
        const QRect small(0, 0, 640, 512);
        const auto row = [](const char *name, FirstPosition position, QSize frame, QRect screen, QRect available,
                            QPoint topLeft) {
            QTest::newRow(name) << position << frame << screen << available << topLeft;
        };
        row("main window", FirstPosition::centred(), {409, 303}, plain, plain, {307, 232});
        row("nonweapon", FirstPosition::centred(), {314, 185}, plain, plain, {355, 291});
        row("weapons", FirstPosition::at({270, 202}), {379, 223}, plain, plain, {270, 202});
        row("equipment", FirstPosition::at({200, 136}), {491, 263}, plain, plain, {200, 136});
        row("About", FirstPosition::at({311, 239}), {255, 132}, plain, plain, {311, 239});
        row("past the right edge", FirstPosition::at({270, 202}), {379, 223}, small, small, {261, 202});
        row("past the bottom", FirstPosition::at({200, 400}), {100, 200}, small, small, {200, 312});
        row("past both", FirstPosition::at({600, 500}), {100, 100}, small, small, {540, 412});
        row("larger than the screen", FirstPosition::at({200, 136}), {700, 600}, small, small, {0, 0});
        row("centred, larger than the screen", FirstPosition::centred(), {700, 600}, small, small, {0, 0});
        row("under a panel at the top", FirstPosition::at({100, 10}), {300, 200}, plain, {0, 30, 1024, 738}, {100, 30});
        row("beside a panel at the left", FirstPosition::centred(), {1000, 300}, plain, {48, 0, 976, 768}, {48, 234});
        row("above a panel at the bottom", FirstPosition::at({200, 600}), {300, 200}, plain, {0, 0, 1024, 740},
            {200, 540});
        row("on a second screen", FirstPosition::centred(), {400, 300}, {1024, 0, 800, 600}, {1024, 0, 800, 600},
            {1224, 150});
    }
    void placeOnScreen()
    {
        QFETCH(FirstPosition, position);
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(firstFrameTopLeft(position, frame, screen, available), topLeft);
    }
};

QTEST_MAIN(ScreenPlacementTest)
#include "ScreenPlacementTest.moc"

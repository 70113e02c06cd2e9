#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// Whether every pixel along the button's edge is the colour of its top left corner.
bool plainEdge(const QImage &image)
{
    const QRgb corner = image.pixel(0, 0);
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) != corner || image.pixel(x, image.height() - 1) != corner)
            return false;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != corner || image.pixel(image.width() - 1, y) != corner)
            return false;
    return true;
}

QImage look(QWidget *button)
{
    QCoreApplication::processEvents();
    return button->grab().toImage();
}

} // namespace

class SpeedButtonTest : public ProgramSuite {
    Q_OBJECT
public:
    explicit SpeedButtonTest() : ProgramSuite(shortCatalogues()) {}

private Q_SLOTS:
    void hoverRaisesAndPressSinks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("main window Roll") << "Form1"
                                          << "rollbtn";
        QTest::newRow("main window Save") << "Form1"
                                          << "btnSave";
        QTest::newRow("weapons Clear") << "Form4"
                                       << "clearbut";
        QTest::newRow("equipment >>, 13 pixels") << "Form5"
                                                 << "SpeedButton1";
        QTest::newRow("About OK") << "Form2"
                                  << "SpeedButton1";
    }
    void hoverRaisesAndPressSinks()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QWidget *w = windowNamed(window);
        if (auto *secondary = qobject_cast<SecondaryWindow *>(w)) {
            secondary->showFromMainWindow();
            // Offscreen, the pointer goes to the first window found at its
            // screen position, whatever lies above it.
            program->Form1.hide();
        }
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *control = w->findChild<QAbstractButton *>(button);
        QVERIFY(control);
        const QRect geometry = control->geometry();
        const QString caption = control->text();
        const QFont font = control->font();

        QTest::mouseMove(w, control->geometry().topLeft() - QPoint(3, 3));
        const QImage rest = look(control);
        QVERIFY2(plainEdge(rest), "a frame at rest");

        QTest::mouseMove(control, control->rect().center());
        QTRY_VERIFY(control->underMouse());
        const QImage hovered = look(control);
        QVERIFY2(!plainEdge(hovered), "no frame under the pointer");

        // Pressed, then let go away from the button, so that nothing is clicked.
        QTest::mousePress(control, Qt::LeftButton, {}, control->rect().center());
        QVERIFY(control->isDown());
        const QImage pressed = look(control);
        QVERIFY2(!plainEdge(pressed), "no frame while held down");
        QVERIFY(pressed != hovered);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-3, -3));

        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->text(), caption);
        QCOMPARE(control->font(), font);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QVERIFY(!control->hasFocus());
        QVERIFY(fake->saveRequests.empty());
    }
};

QTEST_MAIN(SpeedButtonTest)
#include "SpeedButtonTest.moc"

#include "sheet/SheetWriter.h"
#include "ui/FailureReport.h"
#include "ui/startup/Program.h"

#include "support/FileContents.h"
#include "support/ProgramSuite.h"
#include "support/RuleTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QRegularExpression>
#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

class MainWindowTest : public ProgramSuite {
    Q_OBJECT

    TForm1 &form() { return program->Form1; }

    void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    void window()
    {
        QCOMPARE(form().windowTitle(), u"Wyrmholt Character Generator");
        QCOMPARE(form().size(), QSize(407, 282));
        QCOMPARE(form().minimumSize(), form().maximumSize());
        const Qt::WindowFlags flags = form().windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QRect screen = form().screen()->geometry();
        const QSize outer = form().frameGeometry().size();
        QCOMPARE(form().frameGeometry().topLeft(),
                 QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                        std::max(0, (screen.height() - outer.height()) / 2)));
        for (QWidget *other :
             std::initializer_list<QWidget *>{&program->Form2, &program->Form3, &program->Form4, &program->Form5})
            QVERIFY(!other->isVisible());
    }

    // The icon shows its two PNG renderings, pixel for pixel.
    void applicationIcon()
    {
        describeApplication();
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
        for (const QSize size : icon.availableSizes()) {
            const QImage png(QStringLiteral(WYRMHOLT_ICON_DIR "/wyrmholt-%1.png").arg(size.width()));
            QVERIFY(!png.isNull());
            QCOMPARE(icon.pixmap(size).toImage(), QPixmap::fromImage(png).toImage());
        }
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // a label's size is the size of its text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<FontSpec>("font");
        const FontSpec bold{Face::Sans, 11, true};
        const FontSpec regular{Face::Sans, 11, false};
        const FontSpec ability{Face::Serif, 16, true};
        const QSize fit;
        const auto row = [](const char *name, QRect rect, const char *caption, FontSpec font) {
            QTest::newRow(name) << QString::fromLatin1(name) << rect << QString::fromLatin1(caption) << font;
        };
        row("namelbl", {QPoint(5, 8), fit}, "Character Name", bold);
        row("nameedit", {105, 7, 121, 21}, "", regular);
        row("Label1", {QPoint(237, 8), fit}, "Level", bold);
        row("lvledit", {273, 7, 24, 21}, "1", regular);
        row("hpsbtn", {312, 6, 33, 25}, "HP", bold);
        row("hplbl", {QPoint(360, 9), fit}, "", bold);
        row("Label2", {QPoint(8, 40), fit}, "Ability Scores", bold);
        const char *abilities[][2] = {{"str", "STR"}, {"int", "INT"}, {"dex", "DEX"},
                                      {"wis", "WIS"}, {"con", "CON"}, {"cha", "CHA"}};
        for (int i = 0; i < 6; ++i) {
            const QByteArray caption = QByteArray(abilities[i][0]) + "lbl";
            const QByteArray value = QByteArray(abilities[i][0]) + "lab";
            row(caption.constData(), {QPoint(8, 64 + 24 * i), fit}, abilities[i][1], ability);
            row(value.constData(), {QPoint(48, 64 + 24 * i), fit}, "", ability);
        }
        row("rollbtn", {8, 208, 49, 17}, "Roll", bold);
        row("GroupBox1", {104, 40, 89, 105}, "Race", bold);
        row("GroupBox2", {200, 40, 105, 105}, "Character Class", bold);
        row("GroupBox3", {104, 152, 221, 33}, "Alignment", bold);
        row("GroupBox4", {104, 188, 221, 33}, "", regular);
        row("profbut", {312, 44, 89, 21}, "Profiencies", bold);
        row("SpeedButton2", {312, 72, 89, 21}, "Weapons", bold);
        row("SpeedButton3", {312, 102, 89, 21}, "Equipment", bold);
        row("SpeedButton1", {184, 252, 73, 25}, "About", bold);
        row("btnSave", {260, 252, 69, 25}, "Save", bold);
        row("btnExit", {332, 252, 69, 25}, "Exit", bold);
        // Radio buttons sit inside their boxes and take the box's font.
        row("humrb", {12, 16, 61, 17}, "Human", bold);
        row("elfrb", {12, 32, 53, 17}, "Elf", bold);
        row("gnomerb", {12, 48, 61, 17}, "Gnome", bold);
        row("halflingrb", {12, 64, 69, 17}, "Halfling", bold);
        row("helfrb", {12, 80, 69, 17}, "Half-Elf", bold);
        row("fighterrb", {20, 12, 69, 17}, "Fighter", bold);
        row("thiefrb", {20, 36, 61, 17}, "Thief", bold);
        row("magerb", {20, 60, 61, 17}, "Mage", bold);
        row("priestrb", {20, 84, 61, 17}, "Priest", bold);
        row("lawrb", {8, 12, 61, 17}, "Lawful", bold);
        row("neurb", {72, 12, 65, 17}, "Neutral", bold);
        row("charb", {144, 12, 69, 17}, "Chaotic", bold);
        row("goodrb", {8, 12, 49, 17}, "Good", regular);
        row("neutrb", {72, 12, 65, 17}, "Neutral", regular);
        row("evilrb", {144, 12, 45, 17}, "Evil", regular);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(FontSpec, font);
        QWidget *widget = child(&form(), name);
        QCOMPARE(captionOf(widget), caption);
        verifyFont(widget, font);
        verifyPlacement(&form(), widget, geometry);
    }

    void boxesDrawTheirCaptionOnTheFrame()
    {
        for (QGroupBox *box : {form().GroupBox1, form().GroupBox2, form().GroupBox3, form().GroupBox4})
            QCOMPARE(box->style()->name(), u"windows");
    }

    void defaultsAreSelected()
    {
        for (const char *name : {"humrb", "fighterrb", "lawrb", "goodrb"})
            QVERIFY2(static_cast<QRadioButton *>(child(&form(), QLatin1String(name)))->isChecked(), name);
        QCOMPARE(QApplication::focusWidget(), form().nameedit);
    }

    void tabOrder_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("defaults") << QStringList{} << QStringList{"nameedit", "lvledit", "humrb",   "fighterrb",
                                                                  "lawrb",    "goodrb",  "nameedit"};
        // Only the selected button of a box is a tab stop.
        QTest::newRow("other choices") << QStringList{"elfrb", "priestrb", "charb", "evilrb"}
                                       << QStringList{"nameedit", "lvledit", "elfrb",   "priestrb",
                                                      "charb",    "evilrb",  "nameedit"};
    }
    void tabOrder()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, visited);
        for (const QString &name : chosen)
            QTest::mouseClick(child(&form(), name), Qt::LeftButton);
        form().nameedit->setFocus();
        QStringList seen;
        for (int i = 0; i < visited.size(); ++i) {
            seen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(seen, visited);
    }

    void arrowKeysFollowTheBoxOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("race") << "humrb" << QStringList{"elfrb", "gnomerb", "halflingrb", "helfrb", "humrb"};
        QTest::newRow("class") << "fighterrb" << QStringList{"thiefrb", "magerb", "priestrb", "fighterrb"};
        QTest::newRow("alignment") << "lawrb" << QStringList{"charb", "neurb", "lawrb"};
        QTest::newRow("second alignment") << "goodrb" << QStringList{"evilrb", "neutrb", "goodrb"};
    }
    void arrowKeysFollowTheBoxOrder()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, visited);
        child(&form(), start)->setFocus();
        QStringList seen;
        for (int i = 0; i < visited.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            auto *focused = qobject_cast<QRadioButton *>(QApplication::focusWidget());
            QVERIFY(focused && focused->isChecked());
            seen << focused->objectName();
        }
        QCOMPARE(seen, visited);
    }

    void choicesOnlyChangeTheCharacter()
    {
        typeInto(form().nameedit, QStringLiteral("Ysolde"));
        typeInto(form().lvledit, QStringLiteral("7"));
        QTest::mouseClick(form().gnomerb, Qt::LeftButton);
        QTest::mouseClick(form().priestrb, Qt::LeftButton);
        QTest::mouseClick(form().charb, Qt::LeftButton);
        QTest::mouseClick(form().evilrb, Qt::LeftButton);
        const Character &c = program->character;
        QCOMPARE(c.name, u"Ysolde");
        QCOMPARE(c.level, u"7");
        QCOMPARE(c.race, Race::Gnome);
        QCOMPARE(c.charClass, CharClass::Priest);
        QCOMPARE(c.law, LawAxis::Chaotic);
        QCOMPARE(c.moral, MoralAxis::Evil);
        QVERIFY(c.strength.isEmpty() && c.hitPoints.isEmpty());

        const QString longName(100000, u'x');
        form().nameedit->setText(longName);
        QCOMPARE(program->character.name, longName);
        QVERIFY(fake->stopMessages.empty() && fake->plainMessages.empty());
    }

    void rollShowsTheFormsOfEachRace_data()
    {
        QTest::addColumn<QString>("race");
        QTest::addColumn<QStringList>("adjusted"); // labels in the "adjusted (rolled)" form
        QTest::newRow("human") << "humrb" << QStringList{};
        QTest::newRow("elf") << "elfrb" << QStringList{"dexlab", "conlab"};
        QTest::newRow("gnome") << "gnomerb" << QStringList{"intlab", "wislab"};
        QTest::newRow("halfling") << "halflingrb" << QStringList{"dexlab", "strlab"};
        QTest::newRow("half-elf") << "helfrb" << QStringList{};
    }
    void rollShowsTheFormsOfEachRace()
    {
        QFETCH(QString, race);
        QFETCH(QStringList, adjusted);
        QTest::mouseClick(child(&form(), race), Qt::LeftButton);
        const QRegularExpression plain(QStringLiteral("^(1[0-8]|[7-9])$"));
        const QRegularExpression exceptional(QStringLiteral("^18/([1-9]|[1-9][0-9])$"));
        const QRegularExpression adjustedForm(QStringLiteral("^(-?\\d+) \\((\\d+)\\)$"));
        for (int roll = 0; roll < 40; ++roll) {
            QTest::mouseClick(form().rollbtn, Qt::LeftButton);
            for (const char *name : {"strlab", "intlab", "dexlab", "wislab", "conlab", "chalab"}) {
                auto *label = static_cast<FitLabel *>(child(&form(), QLatin1String(name)));
                const QString text = label->text();
                QCOMPARE(label->size(), label->sizeHint());
                if (adjusted.contains(QLatin1String(name))) {
                    const auto match = adjustedForm.match(text);
                    QVERIFY2(match.hasMatch(), qPrintable(text));
                    QCOMPARE(std::abs(match.captured(1).toInt() - match.captured(2).toInt()), 1);
                } else if (QLatin1String(name) == QLatin1String("strlab") && !plain.match(text).hasMatch()) {
                    QVERIFY2(exceptional.match(text).hasMatch(), qPrintable(text));
                } else {
                    QVERIFY2(plain.match(text).hasMatch(), qPrintable(text));
                }
            }
        }
        const Character &c = program->character;
        QCOMPARE((QStringList{c.strength, c.intelligence, c.dexterity, c.wisdom, c.constitution, c.charisma}),
                 (QStringList{form().strlab->text(), form().intlab->text(), form().dexlab->text(),
                              form().wislab->text(), form().conlab->text(), form().chalab->text()}));
    }

    // The ability font takes no characters from other faces: every text its
    // labels can show must draw exactly as it would with them.
    void abilityTextsNeedNoOtherFace_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *caption : {"STR", "INT", "DEX", "WIS", "CON", "CHA"})
            QTest::newRow(caption) << QString::fromLatin1(caption);
        QTest::newRow("every digit") << u"0123456789"_qs;
        QTest::newRow("exceptional strength") << u"18/00"_qs;
        QTest::newRow("adjusted and rolled") << u"17 (18)"_qs;
    }
    void abilityTextsNeedNoOtherFace()
    {
        QFETCH(QString, text);
        FitLabel *label = form().strlab;
        label->setText(text);
        const QFont own = label->font();
        for (const QChar character : text)
            QVERIFY2(QFontMetrics(own).inFont(character), qPrintable(QString(character)));
        const QImage alone = label->grab().toImage();
        QFont merging = own;
        merging.setStyleStrategy(QFont::PreferDefault);
        label->setFont(merging);
        QCOMPARE(label->grab().toImage(), alone);
    }

    // Labels carry names, numbers and counts that come from the user or a
    // catalogue; none may be read as markup.
    void labelsShowPlainText()
    {
        for (QWidget *window : std::initializer_list<QWidget *>{&form(), &program->Form2, &program->Form3,
                                                                &program->Form4, &program->Form5})
            for (QLabel *label : window->findChildren<QLabel *>())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        form().hplbl->setText(QStringLiteral("<b>7</b>"));
        QCOMPARE(form().hplbl->text(), u"<b>7</b>");
        // Shown as markup it would be as narrow as one bold digit.
        QVERIFY(form().hplbl->width() >= form().hplbl->fontMetrics().horizontalAdvance(u"<b>7</b>"_qs));
    }

    void hitPointsBeforeAnyRoll()
    {
        QTest::mouseClick(form().hpsbtn, Qt::LeftButton);
        QCOMPARE(fake->plainMessages.size(), std::size_t{1});
        QCOMPARE(fake->plainMessages[0].caption, u"Wyrmholt Character Generator");
        QCOMPARE(fake->plainMessages[0].text, u"Roll Statistics First!");
        QVERIFY(fake->stopMessages.empty());
        QVERIFY(form().hplbl->text().isEmpty());
    }

    void hitPointsAfterARoll()
    {
        QTest::mouseClick(form().rollbtn, Qt::LeftButton);
        QTest::mouseClick(form().hpsbtn, Qt::LeftButton);
        const int hp = form().hplbl->text().toInt();
        QVERIFY(hp >= 1 && hp <= 15);
        QCOMPARE(form().hplbl->text(), program->character.hitPoints);
        QVERIFY(fake->stopMessages.empty() && fake->plainMessages.empty());
    }

    void hitPointsWithABadLevel()
    {
        QTest::mouseClick(form().rollbtn, Qt::LeftButton);
        QTest::mouseClick(form().hpsbtn, Qt::LeftButton);
        const QString before = form().hplbl->text();
        typeInto(form().lvledit, QStringLiteral("x"));
        QTest::mouseClick(form().hpsbtn, Qt::LeftButton);
        QCOMPARE(fake->stopMessages.size(), std::size_t{1});
        QCOMPARE(fake->stopMessages[0].caption, u"Wyrmholt Character Generator");
        QCOMPARE(fake->stopMessages[0].text, integerFailure("x") + u'.');
        QCOMPARE(form().hplbl->text(), before);
        QCOMPARE(program->character.hitPoints, before);
    }

    void saveWritesTheSheetAndMovesTheCurrentFolder()
    {
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("hero.htm"));
        typeInto(form().nameedit, QStringLiteral("<b>Ysolde</b> Ærendil"));
        QTest::mouseClick(form().elfrb, Qt::LeftButton);
        QTest::mouseClick(form().rollbtn, Qt::LeftButton);
        fake->saveAnswers = {path, elsewhere.filePath(QStringLiteral("again.htm"))};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);

        QCOMPARE(fake->saveRequests.size(), std::size_t{1});
        const SaveDialogRequest &first = fake->saveRequests[0];
        QCOMPARE(first.folder, startFolder);
        QCOMPARE(first.fileName, u"character.htm");
        QCOMPARE(first.filter, u"HTML Files (*.htm)");
        QCOMPARE(first.defaultSuffix, u"htm");

        QCOMPARE(fileBytes(path), SheetWriter::sheetBytes(program->character));
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
        QVERIFY(fake->stopMessages.empty());

        // The confirmed path is the next default.
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(fake->saveRequests[1].folder, QFileInfo(path).absolutePath());
        QCOMPARE(fake->saveRequests[1].fileName, u"hero.htm");
    }

    void cancelledSaveChangesNothing()
    {
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        fake->saveAnswers = {std::nullopt, std::nullopt};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(fake->saveRequests[1].folder, startFolder);
        QCOMPARE(fake->saveRequests[1].fileName, u"character.htm");
        QVERIFY(fake->stopMessages.empty());
    }

    // Pressing Save in the dialog as it first opens keeps the sheet beside the
    // catalogues, so every catalogue window still finds its file afterwards.
    void plainSaveKeepsTheCataloguesWithinReach()
    {
        // The program started in the suite's folder; the windows read the
        // catalogues only when they are shown.
        for (const char *name : {"prof.txt", "weapon.txt", "equip.txt"})
            QVERIFY(QFile::copy(QStringLiteral(WYRMHOLT_DATA_DIR "/") + name, folder->filePath(name)));
        QTest::mouseClick(form().rollbtn, Qt::LeftButton);
        const QString cataloguesFolder = QDir(folder->path()).canonicalPath();
        fake->saveAnswers = {QDir(cataloguesFolder).filePath(QStringLiteral("character.htm"))};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(fake->saveRequests.at(0).folder, cataloguesFolder);
        QVERIFY(QFile::exists(folder->filePath(QStringLiteral("character.htm"))));

        QTest::mouseClick(form().profbut, Qt::LeftButton);
        QTest::mouseClick(form().SpeedButton2, Qt::LeftButton);
        QTest::mouseClick(form().SpeedButton3, Qt::LeftButton);
        QCOMPARE(fake->stopTexts(), QStringList());
        for (ListBox *list : {program->Form3.proflist, program->Form4.weaplist1, program->Form5.eqlist1})
            QVERIFY(list->model()->rowCount() > 0);
    }

    void failedSaveIsReported()
    {
        QTemporaryDir elsewhere;
        fake->saveAnswers = {elsewhere.filePath(QStringLiteral("missing/hero.htm"))};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(fake->stopTexts(), QStringList{"Invalid filename."});

        typeInto(form().lvledit, QStringLiteral("x"));
        fake->saveAnswers = {elsewhere.filePath(QStringLiteral("hero.htm"))};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QCOMPARE(fake->stopTexts(), (QStringList{"Invalid filename.", integerFailure("x") + u'.'}));
        QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("hero.htm"))));
    }

    void secondaryWindowButtonsShowTheirWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("Profiencies") << "profbut"
                                     << "Form3";
        QTest::newRow("Weapons") << "SpeedButton2"
                                 << "Form4";
        QTest::newRow("Equipment") << "SpeedButton3"
                                   << "Form5";
        QTest::newRow("About") << "SpeedButton1"
                               << "Form2";
    }
    void secondaryWindowButtonsShowTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QDir::setCurrent(QStringLiteral(WYRMHOLT_DATA_DIR));
        QWidget *shown = windowNamed(window);
        openWindow(shown, child(&form(), button));
        QVERIFY(fake->stopMessages.empty());
        QVERIFY(form().isVisible());
    }

    void exitEndsTheProgramWithAnotherWindowOpen()
    {
        QTest::mouseClick(form().SpeedButton1, Qt::LeftButton);
        QVERIFY(program->Form2.isVisible());
        QTimer::singleShot(0, form().btnExit, [this] { QTest::mouseClick(form().btnExit, Qt::LeftButton); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form().isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

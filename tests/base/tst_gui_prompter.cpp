// The program's message boxes: German buttons and the answer each gives, and icons of one
// kind in every box, drawn for the screen's pixel ratio. The test runs at a scale factor
// of 2, as on a high-DPI screen.

#include "base/guiprompter.h"
#include "base/guiwindows.h"
#include "tests/common/guitestsupport.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The declarations let these enums serve as columns in the QTest data tables below.
Q_DECLARE_METATYPE(MsgIcon)
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgResult)
Q_DECLARE_METATYPE(MsgDefault)

class TestGuiPrompter : public QObject {
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void enterPressesDefault_data();
    void enterPressesDefault();
    void themeIconsOnlyWhenComplete();
    void inputBox_data();
    void inputBox();
};

void TestGuiPrompter::boxes_data()
{
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("press");
    QTest::addColumn<MsgResult>("result");
    // Captions are compared as the raw button texts, so "&" accelerator marks are part of them.
    // The row's press value picks the button to click by that text.
    QTest::addRow("critical") << MsgIcon::Critical << MsgButtons::OK << QStringList { "OK" } << "OK" << MsgResult::OK;
    QTest::addRow("exclamation, cancelled") << MsgIcon::Exclamation << MsgButtons::OKCancel
                                            << QStringList { "OK", "Abbrechen" } << "Abbrechen" << MsgResult::Cancel;
    QTest::addRow("question, no") << MsgIcon::Question << MsgButtons::YesNo << QStringList { "&Ja", "&Nein" } << "&Nein"
                                  << MsgResult::No;
    QTest::addRow("information, yes") << MsgIcon::Information << MsgButtons::YesNoCancel
                                      << QStringList { "&Ja", "&Nein", "Abbrechen" } << "&Ja" << MsgResult::Yes;
    // SaveDiscardCancel shows German Save/Discard/Cancel buttons, and each one maps to its own
    // MsgResult.
    QTest::addRow("unsaved changes, discarded")
        << MsgIcon::Exclamation << MsgButtons::SaveDiscardCancel
        << QStringList { "&Speichern", "&Verwerfen", "Abbrechen" } << "&Verwerfen" << MsgResult::Discard;
    QTest::addRow("unsaved changes, saved")
        << MsgIcon::Question << MsgButtons::SaveDiscardCancel << QStringList { "&Speichern", "&Verwerfen", "Abbrechen" }
        << "&Speichern" << MsgResult::Save;
    // With MsgIcon::None the box shows no picture, which boxes checks as a null pixmap.
    QTest::addRow("no icon") << MsgIcon::None << MsgButtons::OK << QStringList { "OK" } << "OK" << MsgResult::OK;
}

void TestGuiPrompter::boxes()
{
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);
    QFETCH(QStringList, captions);
    QFETCH(QString, press);
    QFETCH(MsgResult, result);

    QPixmap shown;
    QStringList shownCaptions;
    // The handler is set up before message() is called, because that call blocks while the box is
    // open. The lambda records the icon and captions, then clicks the button named in the row.
    whenModal<QMessageBox>(this, [&](QMessageBox *box) {
        shown = box->iconPixmap();
        QAbstractButton *pressed = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            shownCaptions << b->text();
            if (b->text() == press)
                pressed = b;
        }
        QVERIFY(pressed);
        pressed->click();
    });
    GuiPrompter prompter;
    const MsgResult answer
        = prompter.message(MsgRequest { QStringLiteral("Text"), QStringLiteral("Titel"), icon, buttons });
    QCOMPARE(answer, result);
    // Both lists are sorted because QMessageBox arranges its buttons by the platform's layout, not
    // in the order they were requested.
    shownCaptions.sort();
    captions.sort();
    QCOMPARE(shownCaptions, captions);

    if (icon == MsgIcon::None) {
        QVERIFY(shown.isNull());
        return;
    }
    // The picture is drawn for the screen: twice as many pixels as its logical size.
    const int size = kMessageIconSize;
    // Because main sets QT_SCALE_FACTOR to 2, the icon is drawn at a device pixel ratio of 2.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), QSize(2 * size, 2 * size));
    // The picture in the box must match, pixel for pixel, what Gui_MessageIcon draws for the same
    // kind, size and ratio.
    QCOMPARE(shown.toImage(), Gui_MessageIcon(icon, size, 2.0).toImage());
}

// Enter answers with the default button: "Ja"/"OK" for questions that keep data,
// "Nein"/"Abbrechen" for those whose yes destroys something.
void TestGuiPrompter::enterPressesDefault_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgDefault>("defaultButton");
    QTest::addColumn<MsgResult>("result");
    QTest::addRow("yes/no keeps") << MsgButtons::YesNo << MsgDefault::Affirmative << MsgResult::Yes;
    QTest::addRow("yes/no destroys") << MsgButtons::YesNo << MsgDefault::Negative << MsgResult::No;
    QTest::addRow("yes/no/cancel destroys") << MsgButtons::YesNoCancel << MsgDefault::Negative << MsgResult::No;
    QTest::addRow("ok/cancel keeps") << MsgButtons::OKCancel << MsgDefault::Affirmative << MsgResult::OK;
    QTest::addRow("ok/cancel destroys") << MsgButtons::OKCancel << MsgDefault::Negative << MsgResult::Cancel;
    // A box with only OK has no negative button, so Enter answers OK even when Negative is
    // requested.
    QTest::addRow("ok alone") << MsgButtons::OK << MsgDefault::Negative << MsgResult::OK;
    // Unsaved changes: Enter saves or cancels, never discards.
    QTest::addRow("unsaved changes, save")
        << MsgButtons::SaveDiscardCancel << MsgDefault::Affirmative << MsgResult::Save;
    // With Negative as the default, a SaveDiscardCancel box answers Cancel, not Discard, so
    // pressing Enter never throws away changes.
    QTest::addRow("unsaved changes, cancel")
        << MsgButtons::SaveDiscardCancel << MsgDefault::Negative << MsgResult::Cancel;
}

void TestGuiPrompter::enterPressesDefault()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(MsgDefault, defaultButton);
    QFETCH(MsgResult, result);
    // Return activates the box's default button. The answer therefore shows which button the
    // request made the default.
    whenModal<QMessageBox>(this, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    MsgRequest request { QStringLiteral("Text"), QStringLiteral("Titel"), MsgIcon::Question, buttons };
    // defaultButton is set after the braced initialisation, which fills only the first four
    // fields.
    request.defaultButton = defaultButton;
    QCOMPARE(GuiPrompter().message(request), result);
}

// The input box: its prompt, the typed (or hidden) text, OK and Abbrechen, and a size that
// shows its whole title and nothing but its own three controls.
void TestGuiPrompter::inputBox_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("result");
    QTest::addRow("typed and confirmed") << false << false << "Vokabeln neu";
    QTest::addRow("password") << true << false << "Vokabeln neu";
    QTest::addRow("cancelled") << false << true << "";
}

void TestGuiPrompter::inputBox()
{
    QFETCH(bool, masked);
    QFETCH(bool, cancel);
    QFETCH(QString, result);
    // The title is long enough that a box sized only for its contents would cut it off. The check
    // at 440 requires the dialog to be at least as wide as Gui_TitleWidth reports for this title.
    const QString title = QStringLiteral("Ein recht langer Fenstertitel zum Verzeichnis erstellen");
    QStringList faults;
    whenModal<QDialog>(this, [&](QDialog *dlg) {
        QCOMPARE(dlg->windowTitle(), title);
        QVERIFY(dlg->width() >= Gui_TitleWidth(title));
        auto *line = dlg->findChild<QLineEdit *>();
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("Vokabeln"));
        QCOMPARE(line->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
        // The prompt has two lines, and the label must begin with the first one.
        QVERIFY(dlg->findChild<QLabel *>()->text().startsWith(QStringLiteral("Verzeichnisname:")));
        // Every control is shown and lies inside the box: no hidden ones peeking out.
        for (QWidget *w : dlg->findChildren<QWidget *>()) {
            const QRect inDialog(w->mapTo(dlg, QPoint(0, 0)), w->size());
            // mapTo gives the widget's top-left corner in dialog coordinates, so together with its
            // size this is the widget's rectangle inside the dialog. Widgets that are hidden or
            // stick out are collected in a list, so one message names all of them at 463.
            if (!w->isVisible() || !dlg->rect().contains(inDialog))
                faults << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
        if (cancel) {
            // Escape cancels, and input() then returns an empty string.
            QTest::keyClick(line, Qt::Key_Escape);
        } else {
            // End moves the cursor past the preset "Vokabeln", so typing " neu" gives "Vokabeln
            // neu".
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClicks(line, QStringLiteral(" neu"));
            QTest::keyClick(line, Qt::Key_Return);
        }
    });
    const QString typed = GuiPrompter().input(
        InputRequest { QStringLiteral("Verzeichnisname:\nzweite Zeile"), title, QStringLiteral("Vokabeln"), masked });
    QCOMPARE(typed, result);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

namespace {
// An icon theme in `folder` that holds the named icons, each a green square.
void writeTheme(const QString &folder, const QString &theme, const QStringList &icons)
{
    // The layout is <folder>/<theme>/index.theme with the icons in <theme>/scalable/. This is
    // where the theme is looked up once its folder is on the search path.
    QDir(folder).mkpath(theme + QStringLiteral("/scalable"));
    QFile index(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // A single scalable directory with sizes 8 to 512 lets the theme serve any requested size by
    // scaling.
    index.write("[Icon Theme]\nName=Test\nDirectories=scalable\n\n"
                "[scalable]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    for (const QString &name : icons) {
        QFile svg(folder + QLatin1Char('/') + theme + QStringLiteral("/scalable/") + name + QStringLiteral(".svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        // Each icon is a solid green 48×48 square, so one pixel is enough to tell a theme icon
        // from the program's own.
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
                  "<rect width=\"48\" height=\"48\" fill=\"#00ff00\"/></svg>");
    }
}
} // namespace

void TestGuiPrompter::themeIconsOnlyWhenComplete()
{
    // The current search paths and theme name are saved so the calls at 505 and 506 can put them
    // back.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir dir;
    // The "partial" theme has only two of the four message icons.
    writeTheme(dir.path(), QStringLiteral("partial"), { "dialog-error", "dialog-warning" });
    writeTheme(dir.path(), QStringLiteral("complete"),
               { "dialog-error", "dialog-warning", "dialog-question", "dialog-information" });
    QIcon::setThemeSearchPaths({ dir.path() });

    // A theme without all four: every box shows the program's own pictures.
    QIcon::setThemeName(QStringLiteral("partial"));
    const QImage own = QIcon(QStringLiteral(":/pictures/message_critical.svg")).pixmap(QSize(32, 32), 2.0).toImage();
    // Because the partial theme lacks two icons, even the critical icon, which the theme does
    // have, comes from the program's own resource.
    QCOMPARE(Gui_MessageIcon(MsgIcon::Critical, 32, 2.0).toImage(), own);

    // A theme with all four: the theme's.
    QIcon::setThemeName(QStringLiteral("complete"));
    const QImage themed = Gui_MessageIcon(MsgIcon::Critical, 32, 2.0).toImage();
    // A logical size of 32 at ratio 2.0 gives 64×64 pixels.
    QCOMPARE(themed.size(), QSize(64, 64));
    // A green centre pixel shows that the square came from the complete theme.
    QCOMPARE(themed.pixelColor(32, 32), QColor(0, 255, 0));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

int main(int argc, char *argv[])
{
    // The variable is set before QApplication is built, because Qt reads QT_SCALE_FACTOR when the
    // application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestGuiPrompter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_prompter.moc"

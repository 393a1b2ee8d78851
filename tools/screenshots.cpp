// Developer tool: renders every page of the main window and the program's dialogs
// offscreen into PNG files, so a change to the windows can be looked at and compared
// picture by picture. Usage: QT_QPA_PLATFORM=offscreen wendrel_screenshots <folder>

#include "assistant/frmassist.h"
#include "base/appinfo.h"
#include "base/frmerror.h"
#include "base/guiprompter.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "base/today.h"
#include "collection/frmimport.h"
#include "editor/frmkeys.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "exchange/frmfileexchange.h"
#include "fonts/frmfontsettings.h"
#include "lessonfiles/frmconvert.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/frmfilehandler.h"
#include "optionsets/frmoptionhandler.h"
#include "printing/frmprinter.h"
#include "shell/frmmain.h"
#include "shell/frmupdate.h"
#include "study/frmresult.h"
#include "study/frmstudymain.h"
#include "study/guidueoverview.h"
#include "study/studyrun.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Answers every box with its default button; nothing is shown.
class SilentPrompter : public Prompter {
public:
    // A Yes/No question gets No and any other button set gets OK, whatever buttons it holds; no
    // box is shown or waited for.
    MsgResult message(const MsgRequest &request) override
    {
        return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::OK;
    }
    // Every input box yields an empty string, which callers that treat empty text as a cancelled
    // box take as a cancel.
    QString input(const InputRequest &) override { return QString(); }
    void beep() override { }
};

// A user's lessons as they might look after a few months: folders by language and topic,
// units with their dates, counts and notes.
void prepareLessons(const QString &userDir)
{
    // One unit to write: its path below the user's folder without the ".wdu" ending, the two dates
    // as dd.mm.yyyy text, the count to put into the header, a description and notes in which '#'
    // stands for a line break.
    struct Unit {
        const char *path;
        const char *created;
        int entries;
        const char *lastTest;
        const char *description;
        const char *notes;
    };
    // Slashes in the paths become nested folders, and umlauts in them are why the paths are read
    // with fromUtf8; "00.00.0000" is the same last-test value studyScreens gives its fresh unit.
    static const Unit units[] = {
        { "Englisch/Wortschatz/Lektion 01 - Begrüßung", "03.09.2024", 24, "12.09.2024", "Begrüßen und Verabschieden",
          "Aus dem Kursbuch, Kapitel 1.#Übungen auf Seite 12." },
        { "Englisch/Wortschatz/Lektion 02 - Familie", "10.09.2024", 31, "19.09.2024", "Familie und Verwandtschaft",
          "" },
        { "Englisch/Wortschatz/Lektion 03 - Wohnen", "17.09.2024", 28, "00.00.0000", "", "" },
        { "Englisch/Wortschatz/Essen und Trinken", "24.09.2024", 45, "02.10.2024", "Im Restaurant bestellen", "" },
        { "Englisch/Wortschatz/Reisen", "01.10.2024", 38, "00.00.0000", "", "" },
        { "Englisch/Wortschatz/Farben und Formen", "28.08.2024", 16, "05.09.2024", "", "" },
        { "Englisch/Grammatik/Unregelmäßige Verben", "15.08.2024", 112, "30.09.2024", "", "" },
        { "Französisch/Anfänger/Zahlen bis 100", "05.10.2024", 100, "00.00.0000", "", "" },
        { "Latein/Lektion 1", "02.02.2024", 20, "14.02.2024", "", "" },
    };
    for (const Unit &u : units) {
        // Unit_NewVocs must return at least one entry, since vocs[0] is written without a check;
        // each file holds just this one filled entry.
        std::vector<MainVoc> vocs = Unit_NewVocs();
        vocs[0].Foreign = QStringLiteral("hello");
        vocs[0].Native = QStringLiteral("hallo");
        // The braces fill UnitProps in its declaration order, so the four values land in
        // Description, Intro, Created and LastTest only while that order holds.
        const UnitProps props { QString::fromUtf8(u.description), Text_HashToBreaks(QString::fromUtf8(u.notes)),
                                QString::fromLatin1(u.created), QString::fromLatin1(u.lastTest) };
        // Written with the literal format version "1.00", not with AppInfo.unitFormatVersion as
        // studyScreens does.
        QByteArray bytes = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
        // The count column shows the header's count, as a grown unit would have it.
        bytes.replace(QByteArray(";1;"), QByteArray(";") + QByteArray::number(u.entries) + ";");
        // For example "<userDir>/Englisch/Wortschatz/Reisen.wdu".
        const QString path = userDir + QLatin1Char('/') + QString::fromUtf8(u.path) + QStringLiteral(".wdu");
        // Makes the language and topic folders of the unit before the file is written into them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        TextFile_WriteAll(path, bytes);
    }
    // A language folder with no units in it.
    QDir().mkpath(userDir + QStringLiteral("/Spanisch"));
}

// Pending layout and paint events are run first, so the picture shows the widget as it stands
// after the last step; grab paints it even on the offscreen platform.
void save(QWidget *w, const QString &folder, const QString &name)
{
    QCoreApplication::processEvents();
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Only a press is sent, and sendEvent delivers it at once, so the widget has handled the key when
// this returns; Return carries the text "\r", every other key none.
void key(QWidget *w, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier,
                    qtKey == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w, &press);
}

// Types the answer into the answer box and submits it with Return, as a user would.
void answer(frmStudyMain &w, const QString &text)
{
    w.TXTTrans->setText(text);
    key(w.TXTTrans, Qt::Key_Return);
}

// The study window in each of its states, the review with a chart of several results and
// the option-set window.
void studyScreens(QWidget *main, const QString &out)
{
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/Englisch"));
    UnitProps props;
    props.Description = QStringLiteral("Verben");
    props.Intro = QStringLiteral("Unregelmäßige Verben aus Kapitel 3.\nAchten Sie auf die Vergangenheitsformen.");
    props.Created = QStringLiteral("01.07.2002");
    props.LastTest = QStringLiteral("00.00.0000");
    const QString unit = AppInfo.usersDir + QStringLiteral("/Anna/Englisch/Verben.wdu");
    QFile f(unit);
    f.open(QIODevice::WriteOnly);
    // The steps below type their answers for these entries in the order written here: "go" for the
    // first, "brave" for the second, "mouse" for the third, "d" and then "dog" for the fourth.
    f.write(Unit_Serialize(
        { MainVoc { QStringLiteral("to go"),
                    QStringLiteral("gehen"),
                    QStringLiteral("gou"),
                    QStringLiteral("unregelmäßig: went, gone"),
                    {} },
          MainVoc { QStringLiteral("brave, bold"), QStringLiteral("tapfer, mutig"), QString(), QString(), {} },
          MainVoc { QStringLiteral("house"), QStringLiteral("Haus"), QString(), QString(), {} },
          MainVoc { QStringLiteral("dog"), QStringLiteral("Hund"), QString(), QString(), {} },
          MainVoc { QStringLiteral("to eat"), QStringLiteral("essen"), QString(), QStringLiteral("# Grundform"), {} } },
        props, AppInfo.unitFormatVersion));
    f.close();

    // The study window reads these globals, so they are all set before it is made.
    AppState.mode = 3;
    TestUnits = { TestUnit { unit, false } };
    AppState.study = StudySettings();
    AppState.study.OrderMode = 1;
    AppState.study.TimeLimit = 20;
    AppState.study.BeepOnMistake = false;
    // loadPurpose is set only for the Files_LoadUnit call and reset to 0 right after, so later
    // windows do not see it.
    AppState.loadPurpose = 3;
    Files_LoadUnit(unit);
    AppState.loadPurpose = 0;
    Users[1].buttonHelpActive = 1;

    // A fixed size keeps the pictures of different runs comparable.
    frmStudyMain w(main);
    w.resize(1024, 600);
    w.show();
    w.GUI_Initialize();
    w.Study_Start();
    save(&w, out, QStringLiteral("study_0_notes"));
    w.cmdStart_Click();
    // The question timer is stopped after each new question so the time limit cannot run out while
    // pictures are taken; only the timeout step lets it run.
    w.TimerStudy->stop();
    save(&w, out, QStringLiteral("study_1_question"));
    answer(w, QStringLiteral("go"));
    save(&w, out, QStringLiteral("study_2_right"));
    // Return after an answer moves on to the next question, which starts the timer again, hence
    // each following stop.
    key(&w, Qt::Key_Return);
    w.TimerStudy->stop();
    answer(w, QStringLiteral("brave"));
    save(&w, out, QStringLiteral("study_3_partly_right"));
    key(&w, Qt::Key_Return);
    w.TimerStudy->stop();
    answer(w, QStringLiteral("mouse"));
    save(&w, out, QStringLiteral("study_4_wrong"));
    key(&w, Qt::Key_Return);
    w.TimerStudy->stop();
    key(w.TXTTrans, Qt::Key_F1);
    save(&w, out, QStringLiteral("study_5_hint"));
    key(w.TXTTrans, Qt::Key_F2);
    w.TXTTrans->setText(QStringLiteral("d"));
    // Panel button 49 is clicked after "d" is typed, so the picture shows the box after a panel
    // key was used.
    w.cmdKeys[49]->click();
    save(&w, out, QStringLiteral("study_5_panel"));
    key(w.TXTTrans, Qt::Key_F2);
    answer(w, QStringLiteral("dog"));
    key(&w, Qt::Key_Return);
    // The timer is set to fire after 1 ms for the fifth question, which is never answered.
    w.TimerStudy->setInterval(1);
    w.TimerStudy->start();
    // WaitForMoreEvents blocks until an event arrives, so the loop does not spin; it ends only
    // when the timeout takes the window out of the Asking state, and otherwise never ends.
    while (w.state() == frmStudyMain::RunState::Asking)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    save(&w, out, QStringLiteral("study_6_timeout"));
    key(&w, Qt::Key_Return);
    w.TimerStudy->stop();
    save(&w, out, QStringLiteral("study_7_repeat"));
    w.close();

    // Four earlier results keyed by the same user-relative path that UnitPath is set to next, so
    // the chart has several points.
    AppState.tendencies = { TendencyEntry { QStringLiteral("Anna/Englisch/Verben.wdu"),
                                            { TendencyResult { 60, QStringLiteral("12.07.02 18:00") },
                                              TendencyResult { 45, QStringLiteral("10.07.02 17:30") },
                                              TendencyResult { 70, QStringLiteral("08.07.02 19:10") },
                                              TendencyResult { 30, QStringLiteral("05.07.02 16:45") } } } };
    AppState.study.UnitPath = QStringLiteral("Anna/Englisch/Verben.wdu");
    // The figures the review reports, set directly: 9 right of 12, not the run played above.
    StudyRun.VocCount = 12;
    StudyRun.RightCount = 9;
    {
        // Each result window lives in its own block and is destroyed before the next one is made.
        frmResult review(QString(), main);
        review.GUI_PrintResults();
        review.show();
        save(&review, out, QStringLiteral("review"));
    }
    {
        frmResult overview(QStringLiteral("1"), main);
        overview.GUI_PrintResultsWithoutSavingNew(AppState.study.UnitPath);
        // The unit's entries in the schedule: one learning and due today, two known, due
        // in 3 and 9 days; the others new; 7 of 9 due answers right.
        const qint64 today = Today_Day();
        SchedUnit &due = Sched_Store()[AppState.study.UnitPath];
        const std::vector<std::pair<const char *, const char *>> scheduled { { "to go", "gehen" },
                                                                             { "house", "Haus" },
                                                                             { "dog", "Hund" } };
        for (size_t i = 0; i < scheduled.size(); ++i) {
            SchedCard c;
            // i = 0 gets stability 3 and is due today; i = 1 gets 26 and is due in 3 days; i = 2
            // gets 27 and is due in 9. All three were last seen 4 days ago and have 3 reviews.
            c.stability = i == 0 ? 3 : 25 + double(i);
            c.difficulty = 5;
            c.lastDay = today - 4;
            c.dueDay = today + (i == 0 ? 0 : i == 1 ? 3 : 9);
            c.reviews = 3;
            // Sched_Key is built from the same foreign and native texts as the unit's entries, so
            // the cards belong to those entries.
            due.cards.insert(Sched_Key(QString::fromUtf8(scheduled[i].first), QString::fromUtf8(scheduled[i].second)),
                             c);
        }
        // The recall figures are dated two days back.
        due.recall[today - 2] = { 9, 7 };
        // Attached only after the cards and recall figures are stored.
        DueOverview_Attach(&overview, AppState.study.UnitPath);
        overview.show();
        save(&overview, out, QStringLiteral("review_overview"));
    }
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/options"));
    // Two test option sets are written so that the Save and Manage windows have named sets to
    // list.
    OptionSet_Write(OptionSet_Path(OptionSetKind::Test, QStringLiteral("Schnelltest")), "#TRUE#\r\n");
    OptionSet_Write(OptionSet_Path(OptionSetKind::Test, QStringLiteral("Prüfung")), "#TRUE#\r\n");
    for (auto mode : { frmOptionHandler::Mode::Save, frmOptionHandler::Mode::Manage }) {
        // Each mode's window is destroyed at the end of its loop pass.
        frmOptionHandler handler(mode, OptionSetKind::Test, QByteArray(), main);
        handler.show();
        save(&handler, out,
             mode == frmOptionHandler::Mode::Save ? QStringLiteral("optionsets_save")
                                                  : QStringLiteral("optionsets_manage"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Options: --dark renders with a dark system palette, --font-size N gives the user's
    // four text fonts that size (the editor's grids, the study window).
    QStringList args = QApplication::arguments().mid(1);
    // Every "--dark" is removed. "--font-size" takes the argument after it, so "--font-size 14
    // out" gives 14 and leaves ["out"]. A non-number gives 0, which leaves the fonts untouched,
    // and a trailing "--font-size" stays in the list and leads to the usage message.
    const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
    int fontSize = 0;
    if (const qsizetype at = args.indexOf(QStringLiteral("--font-size")); at >= 0 && at + 1 < args.size()) {
        fontSize = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    // What is left must be exactly the output folder.
    if (args.size() != 1) {
        QTextStream(stderr) << "usage: wendrel_screenshots [--dark] [--font-size N] <folder>\n";
        return 2;
    }
    const QString out = args.front();
    QDir().mkpath(out);
    if (dark) {
        // Fusion draws with the application palette, so the dark colours take effect with it.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QPalette p;
        p.setColor(QPalette::Window, QColor(45, 45, 48));
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(30, 30, 32));
        p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::Button, QColor(60, 60, 64));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
        p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
        p.setColor(QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(110, 170, 255));
        p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
        // The two-argument setColor calls above set every colour group, so these Disabled
        // overrides must come after them.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
        QApplication::setPalette(p);
    }

    // The temporary folder is removed when main returns. The XDG variables point data and settings
    // into it and are set before AppInfo_Init and Settings_Load run below.
    QTemporaryDir tmp;
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/config")));
    QApplication::setApplicationName(QStringLiteral("Wendrel"));
    // Static so it outlives every window; while it is installed no box blocks a step.
    static SilentPrompter prompter;
    Prompter_Install(&prompter);
    Gui_ApplyProgramFont();

    // A fresh store in the temporary folders, as at a first start.
    AppInfo_Init();
    Settings_Load();
    // In the fresh store this is account number 1, which the Users[1] lines and AppState.userIndex
    // below rely on.
    Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
    Users[1].isNew = false;
    Users[1].helpTextsActive = 1;
    if (fontSize > 0) {
        for (FontSetting &f : Users[1].fonts)
            f.size = fontSize;
    }
    AppState.userIndex = 1;

    FRMMain main;
    main.resize(792, 645);
    main.Form_Load();
    main.show();
    save(&main, out, QStringLiteral("main_0_start"));
    // Indexed by mode, so entry 0 is never used; for example mode 2 gives "main_2_learning".
    static const char *const pages[] = { "", "editor", "learning", "test", "settings", "crossword", "info" };
    for (int mode = 1; mode <= 6; ++mode) {
        main.Mode_Switch(mode);
        save(&main, out, QStringLiteral("main_%1_%2").arg(mode).arg(QLatin1String(pages[mode])));
    }

    // The editor with a small unit, in list mode and in direct-input mode, its palette and
    // the font dialog.
    {
        Users[1].buttonHelpActive = 1;
        main.Mode_Switch(1);
        Editor_New();
        UnitVocs = Unit_NewVocs();
        // resize cuts Unit_NewVocs' entries, or pads them with empty ones, to exactly the six
        // filled below, each with the same sub-entry.
        UnitVocs.resize(6);
        const char *const words[6][4] = {
            { "to overcome", "überwinden", "[ouwer'kam]", "unregelmäßig" },
            { "reluctant", "widerwillig", "", "" },
            { "la señora", "die Dame", "", "Anrede" },
            { "l'été", "der Sommer", "", "" },
            { "Œuvre", "das Werk", "", "" },
            { "a grievance", "die Beschwerde", "", "" },
        };
        for (size_t k = 0; k < 6; ++k) {
            UnitVocs[k].Foreign = QString::fromUtf8(words[k][0]);
            UnitVocs[k].Native = QString::fromUtf8(words[k][1]);
            UnitVocs[k].Pronun = QString::fromUtf8(words[k][2]);
            UnitVocs[k].Remark = QString::fromUtf8(words[k][3]);
            UnitVocs[k].SubItems = { SubItem {
                QStringLiteral("she overcame her fear"), QStringLiteral("sie überwand ihre Angst"), {}, {} } };
        }
        AppState.editor.unitPath = QStringLiteral("Anna/Englisch/Verben.wdu");
        Editor_ArrayLoadToGUI();
        EditorPage *editor = Editor_Page();
        editor->FGList[0]->setCurrentCell({ 3, 1 });
        save(&main, out, QStringLiteral("editor_list_mode"));
        editor->Editor_ChangeMode(0);
        save(&main, out, QStringLiteral("editor_direct_input"));
        editor->Editor_ChangeMode(0);
        editor->cmdKeys_Click(0);
        // The palette may not exist, so it is pictured only when palette() returns a window.
        if (FRMKeys *keys = editor->palette())
            save(keys, out, QStringLiteral("editor_palette"));
        // The print dialog, and the unit printed into a PDF file beside the pictures
        // (pdftoppm -png -r 60 turns its pages into pictures).
        editor->Editor_GridsToUnitVocs();
        {
            frmPrinter printer(&main);
            printer.Form_Load();
            printer.show();
            save(&printer, out, QStringLiteral("print_dialog"));
            // No file dialog opens: the lambda names the PDF beside the pictures. It holds out by
            // reference, which stays valid because the chooser is reset before the block ends.
            Printer_SetPdfFileChooser(
                [&out](QWidget *, const QString &) { return out + QStringLiteral("/print_sample.pdf"); });
            // Picks the last entry of the printer list before OK starts the print.
            printer.cmbPrinters->setCurrentIndex(printer.cmbPrinters->count() - 1);
            printer.cmdOK->click();
            // Restores the normal chooser for later printing.
            Printer_SetPdfFileChooser(nullptr);
        }
        editor->Editor_Close(false);
        frmFontSettings fonts(&main);
        fonts.Tag = 0;
        fonts.GUI_Initialize();
        fonts.show();
        save(&fonts, out, QStringLiteral("font_dialog"));
        main.Mode_Switch(4);
    }
    {
        FRMLogin login(&main, &main);
        login.Form_Load();
        login.show();
        save(&login, out, QStringLiteral("login"));
    }
    for (auto mode : { frmNewPassword::Change, frmNewPassword::Confirm }) {
        frmNewPassword dlg(mode, &main);
        dlg.Form_Load();
        dlg.show();
        save(&dlg, out,
             mode == frmNewPassword::Change ? QStringLiteral("password_change") : QStringLiteral("password_confirm"));
    }
    {
        frmError err(QStringLiteral("Fehler beim Speichern\nFRMMain_Test()\nFehler 5: Zugriff verweigert"), false,
                     &main);
        err.show();
        save(&err, out, QStringLiteral("error"));
    }
    {
        frmUpdate upd(&main);
        upd.show();
        save(&upd, out, QStringLiteral("update"));
    }
    {
        FRMConvert conv(&main);
        conv.show();
        save(&conv, out, QStringLiteral("convert"));
    }
    {
        frmAssist assist(&main, &main);
        assist.Form_Load();
        save(&assist, out, QStringLiteral("assist_00"));
        assist.cmbTopics_Click(0);
        // Twelve pages are pictured as "assist_01" to "assist_12" (page 3 gives "assist_03"); the
        // window moves on after each page but the last.
        for (int page = 1; page <= 12; ++page) {
            save(&assist, out, QStringLiteral("assist_%1").arg(page, 2, 10, QLatin1Char('0')));
            if (page < 12)
                assist.cmdNavigation_Click(0);
        }
    }
    {
        // One message box of each kind, through the program's own message-box module.
        GuiPrompter gui;
        // With the program's own prompter installed, MsgBox shows a real modal box and waits in
        // its own event loop, where the timer below keeps running.
        Prompter_Install(&gui);
        const struct {
            MsgIcon icon;
            MsgButtons buttons;
            const char *name;
            const char *text;
        } boxes[] = {
            { MsgIcon::Critical, MsgButtons::OK, "msg_critical", "Das Passwort sollte mind. 3 Stellen besitzen!" },
            { MsgIcon::Exclamation, MsgButtons::OK, "msg_warning", "Eine Version von Wendrel läuft bereits." },
            { MsgIcon::Question, MsgButtons::YesNo, "msg_question", "Möchten Sie die Lektion speichern?" },
            { MsgIcon::Information, MsgButtons::OKCancel, "msg_information", "Sie können in Wendrel fortfahren." },
            { MsgIcon::Exclamation, MsgButtons::SaveDiscardCancel, "msg_unsaved",
              "Beim Schließen des Editors gehen alle nicht gespeicherten Daten verloren.\n"
              "Sollen die Änderungen vorher gespeichert werden?" },
        };
        for (const auto &b : boxes) {
            QTimer poll;
            // Checks every 20 ms until a modal box is active, then stops itself, so each box is
            // pictured once; b and poll are held by reference and stay alive until MsgBox returns.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // The box the message-box module opened: pictured, then answered with its
                // default button.
                if (QWidget *box = QApplication::activeModalWidget()) {
                    poll.stop();
                    QCoreApplication::processEvents();
                    box->grab().save(out + QLatin1Char('/') + QLatin1String(b.name) + QStringLiteral(".png"));
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(box, &enter);
                }
            });
            poll.start(20);
            MsgBox(QString::fromUtf8(b.text), b.buttons, b.icon);
        }
        // The input box, as the lesson manager asks for a new folder's name.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                poll.stop();
                QCoreApplication::processEvents();
                box->grab().save(out + QStringLiteral("/input_box.png"));
                // Escape closes the input box, and the text it returns is not used.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            }
        });
        poll.start(20);
        InputBox(QStringLiteral("Verzeichnisname: "), QStringLiteral("Verzeichnis erstellen"),
                 QStringLiteral("Neuer Ordner"));
        // Reinstalled before gui is destroyed at the closing brace, so the installed prompter is
        // never a destroyed object.
        Prompter_Install(&prompter);
    }
    studyScreens(&main, out);
    {
        prepareLessons(AppInfo.usersDir + QStringLiteral("/Anna"));
        // loadPurpose is set for the file window only and reset before its block ends.
        AppState.loadPurpose = 3;
        frmFileHandler files(&main);
        files.Form_Load();
        files.show();
        // A folder chosen, then a unit in it, as a user would click them.
        const auto folder
            = files.tvTreeView->findItems(QStringLiteral("Wortschatz"), Qt::MatchExactly | Qt::MatchRecursive);
        // folder.first() expects the "Wortschatz" folder that prepareLessons just made; the list
        // gets focus before a unit is chosen, so it shows a focused selection.
        files.tvTreeView->setCurrentItem(folder.first());
        files.lvFileList->setFocus();
        files.lvFileList->setCurrentItem(files.lvFileList->topLevelItem(3));
        save(&files, out, QStringLiteral("filehandler_collapsed"));
        files.cmdAction_Click(2);
        save(&files, out, QStringLiteral("filehandler_expanded"));
        AppState.loadPurpose = 0;
    }
    {
        // The collection with a lesson chosen, and with a category chosen.
        frmImport collection(&main);
        collection.Form_Load();
        collection.show();
        collection.selectNode(QStringLiteral("E005"));
        save(&collection, out, QStringLiteral("collection_lesson"));
        collection.selectNode(QStringLiteral("E002"));
        // The tree gets focus before the second picture, so the two lesson pictures differ in
        // focus as well as in the chosen node.
        collection.TreeView->setFocus();
        save(&collection, out, QStringLiteral("collection_lesson_focus"));
        collection.selectNode(QStringLiteral("englisch_voclists"));
        save(&collection, out, QStringLiteral("collection_category"));
    }
    {
        // The import/export window on a folder of units outside the users folder: an
        // import with a unit chosen, and an export of the editor's unit.
        const QString documents = QDir::cleanPath(AppInfo.programDir + QStringLiteral("/../../Dokumente"));
        prepareLessons(documents);
        const QString folder = documents + QStringLiteral("/Englisch/Wortschatz");
        frmFileExchange import(0, &main);
        import.Form_Load();
        import.show();
        import.Dir_Change(folder);
        import.lstFileList->setFocus();
        import.lstFileList->setCurrentRow(2);
        save(&import, out, QStringLiteral("exchange_import"));
        import.cmdButton_Click(2);
        save(&import, out, QStringLiteral("exchange_import_details"));

        main.Mode_Switch(1);
        Editor_New();
        // A new unit whose description and intro the export window picks up.
        AppState.editor.props.Description = QStringLiteral("Englisch: Begrüßungen");
        AppState.editor.props.Intro = QStringLiteral("Aus dem Kursbuch, Kapitel 1.\r\nÜbungen auf Seite 12.");
        frmFileExchange exportDialog(1, &main);
        exportDialog.Form_Load();
        exportDialog.show();
        exportDialog.Dir_Change(documents + QStringLiteral("/Englisch"));
        exportDialog.cmbFormat->setCurrentIndex(1);
        exportDialog.txtFileName->setText(QStringLiteral("Begrüßung"));
        save(&exportDialog, out, QStringLiteral("exchange_export"));
        exportDialog.cmdButton_Click(2);
        save(&exportDialog, out, QStringLiteral("exchange_export_details"));
    }
    return 0;
}

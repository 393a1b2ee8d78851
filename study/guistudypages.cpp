/*
 * Builds and runs the learning and test pages of the main window. StudyPage holds what both pages
 * share: the option-set list with its manage and save buttons, the help box, the start button, and
 * the start of a run. A run loads the chosen unit, copies the page's settings into AppState.study
 * and opens the study window. LearningPage and TestPage keep their controls in fixed arrays and
 * convert them to and from pane option records, which also serve as saved option sets. Any change
 * to a watched control switches the list to the custom entry, unless code is setting the controls.
 */
#include "study/guistudypages.h"

#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/lessonmanager.h"
#include "optionsets/frmoptionhandler.h"
#include "study/frmresult.h"
#include "study/frmstudymain.h"
#include "studysettings/studysettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

namespace {

// These captions are shared by both pages, but the pages map them to different OPTOption indices.
const QString kMotherToForeign = QStringLiteral("Muttersprache --> Fremdsprache");
const QString kForeignToMother = QStringLiteral("Fremdsprache --> Muttersprache");
const QStringList kDisplayCaptions { QStringLiteral("Alle"), QStringLiteral("Nur erste Bedeutung"),
                                     QStringLiteral("Zufällige Bedeutung") };
const QStringList kOrderCaptions { QStringLiteral("Zufällig (empfohlen)"), QStringLiteral("Fest vorgegebene") };
const QString kSubItemsFollow = QStringLiteral("Nebenvokabeln immer folgend auf Hauptvokabel");
// These two come first in the list, ahead of the saved set names: index 0 stands for unsaved
// settings and index 1 for the built-in defaults.
const QString kCustomSet = QStringLiteral("<Benutzerdefiniert>");
const QString kStandardSet = QStringLiteral("<Standard>");

// Keeps the main window disabled for the span of a run, however the run ends. Afterwards
// it takes the focus back itself: the window manager tried to hand it over while the study
// window closed, when the main window was still disabled and turned it down, so without
// this the keyboard would reach no window until the user clicked one.
class MainWindowDisabled {
public:
    explicit MainWindowDisabled(QWidget *w)
        : m_w(w)
    {
        m_w->setEnabled(false);
    }
    ~MainWindowDisabled()
    {
        m_w->setEnabled(true);
        m_w->activateWindow();
    }
    MainWindowDisabled(const MainWindowDisabled &) = delete;
    MainWindowDisabled &operator=(const MainWindowDisabled &) = delete;

private:
    QWidget *m_w;
};

} // namespace

// ---- Both pages ------------------------------------------------------------------------

StudyPage::StudyPage(const QString &caption, int mode, PageHost *host, QWidget *parent)
    : MainPage(caption, mode - 1, host, parent)
    , m_mode(mode)
    , m_sets(mode == 3 ? 0 : 1)
    , m_kind(OptionSet_KindOfMode(mode))
{
    // The lesson manager's progress button opens the review window's overview, a window
    // of this side that the manager cannot include.
    LessonManager_SetProgressOverview(Study_ShowProgressOverview);
}

// On each entry the unit display is refreshed and the list asks for the standard entry, whose
// options are loaded into the controls when it is found. The help box shows only when the user's
// setting is exactly 1.
void StudyPage::enter()
{
    Settings_ShowSelectedUnit();
    General_OptionSheetsLoadList(QStringLiteral("<Standard>"));
    fraHelp[size_t(m_sets)]->setVisible(CurrentUser().helpTextsActive == 1);
}

bool StudyPage::leave(int nextMode)
{
    Mode_LeaveStudy(m_mode, nextMode);
    return true;
}

bool StudyPage::runCommand(int index)
{
    // Command indices differ per page: start, choose and manage are 6, 7 and 8 on the test page
    // and 10, 9 and 11 on the learning page. Any other index that reaches this method, such as
    // each page's save button, falls to the last branch and saves the option set.
    const bool start = (m_mode == 3 && index == 6) || (m_mode == 2 && index == 10);
    const bool choose = (m_mode == 3 && index == 7) || (m_mode == 2 && index == 9);
    const bool manage = (m_mode == 3 && index == 8) || (m_mode == 2 && index == 11);
    if (start) {
        // A run keeps the main window disabled so that no handler runs twice meanwhile.
        MainWindowDisabled disabled(window());
        // The load purpose stays 3 for the whole run, whichever page started it, and is reset to 0
        // afterwards.
        AppState.loadPurpose = 3;
        Study_ProcessBegin();
        AppState.loadPurpose = 0;
    } else if (choose) {
        // Choosing a unit first forgets the last run's relative path; the file dialog runs with
        // load purpose 3 for the test page and 4 for learning.
        AppState.study.UnitPath.clear();
        AppState.loadPurpose = m_mode == 3 ? 3 : 4;
        frmFileHandler::Show(window());
        AppState.loadPurpose = 0;
        Settings_ShowSelectedUnit();
    } else if (manage) {
        openOptionHandler(false);
    } else {
        openOptionHandler(true);
    }
    return false;
}

bool StudyPage::Study_ProcessBegin()
{
    // A test starts with the first chosen unit. An empty path means no unit was chosen.
    const TestUnit unit = m_mode == 3 ? TestUnits.front() : LearnUnit;
    if (unit.Path.isEmpty())
        return false;
    // Only a test resets the unit index, so its run begins at the first unit of the list.
    if (m_mode == 3)
        AppState.study.UnitIndex = 0;
    // The path is stored relative to the user's directory before the existence check, so the
    // missing-unit message can name it.
    AppState.study.UnitPath = Path_GetUserRelative(unit.Path);
    if (!File_Exists(unit.Path)) {
        // Deleted or renamed since it was chosen: nothing is run and nothing recorded.
        MsgBox(Study_MissingUnitMessage(AppState.study.UnitPath), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // The purpose of the load decides where the reader puts the unit's header.
    const int purpose = AppState.loadPurpose;
    AppState.loadPurpose = m_mode == 3 ? 3 : 4;
    const UnitLoad loaded = Files_LoadUnit(unit.Path);
    // The previous purpose is restored whatever the load returned.
    AppState.loadPurpose = purpose;
    if (loaded != UnitLoad::Loaded)
        return false;
    // Settings are taken from the page only after a successful load, just before the window opens.
    Study_GetSettings();
    frmStudyMain_Run();
    return true;
}

void StudyPage::openOptionHandler(bool save)
{
    QComboBox *list = cmbOptionSheets[size_t(m_sets)];
    // The set shown before the handler ran, reselected after managing.
    const QString shown = list->currentText();
    QString saved;
    if (save)
        saved = OptionHandler_LoadSave(m_kind, optionSetLine());
    else
        OptionHandler_LoadManager(m_kind);
    // After saving the list shows the saved set; after managing, the set shown before
    // (or "<Benutzerdefiniert>" when it was deleted, the controls unchanged).
    if (save && saved.isEmpty())
        return;
    // m_settingControls keeps General_OptionSheetsLoad from loading the reselected set into the
    // controls, which already hold those settings.
    m_settingControls = true;
    General_OptionSheetsLoadList(save ? saved : shown);
    m_settingControls = false;
}

void StudyPage::General_OptionSheetsLoadList(const QString &selectText)
{
    QComboBox *list = cmbOptionSheets[size_t(m_sets)];
    // m_fillingList mutes the list's index-change handler while items are replaced, so that clear
    // and addItems load nothing; the single call at the end loads once.
    m_fillingList = true;
    list->clear();
    list->addItem(kCustomSet);
    list->addItem(kStandardSet);
    list->addItems(OptionSet_Names(m_kind));
    // The save button (5 on the test page, 12 on learning) starts disabled; cmbOptionSheets_Click
    // enables it for any entry except the standard one.
    commands().at(m_mode == 3 ? 5 : 12)->setEnabled(false);
    // The match is exact and case-sensitive; a name that is not found falls back to index 0, the
    // custom entry.
    const int at = list->findText(OptionSet_NameOf(selectText, m_kind), Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(at >= 0 ? at : 0);
    m_fillingList = false;
    cmbOptionSheets_Click();
}

void StudyPage::cmbOptionSheets_Click()
{
    QComboBox *list = cmbOptionSheets[size_t(m_sets)];
    commands().at(m_mode == 3 ? 5 : 12)->setEnabled(list->currentText() != kStandardSet);
    General_OptionSheetsLoad();
}

void StudyPage::General_OptionSheetsLoad()
{
    QComboBox *list = cmbOptionSheets[size_t(m_sets)];
    const QString name = list->currentText();
    // The custom entry has nothing to load. A load already under way must not start again, and the
    // flag also keeps control changes made here from switching the list to custom.
    if (name == kCustomSet || m_settingControls)
        return;
    m_settingControls = true;
    if (name == kStandardSet) {
        setStandardOptions();
    } else {
        QString details;
        // If a set file cannot be read, the failure is reported, the standard options are applied
        // and the list shows the standard entry (index 1) with saving disabled; m_fillingList
        // keeps that index change from reloading.
        if (!loadOptionSet(OptionSet_Path(m_kind, name), &details)) {
            OptionSets_ReportLoadFailure(details);
            setStandardOptions();
            m_fillingList = true;
            list->setCurrentIndex(1);
            m_fillingList = false;
            commands().at(m_mode == 3 ? 5 : 12)->setEnabled(false);
        }
    }
    m_settingControls = false;
}

void StudyPage::optionChanged()
{
    // Dependencies are applied first; then the list turns to the custom entry, since the controls
    // no longer match a saved set.
    applyDependencies();
    OptionSheets_GetRightListItem();
}

void StudyPage::watchControls(const std::vector<QAbstractButton *> &buttons, const std::vector<QSlider *> &sliders)
{
    for (QAbstractButton *b : buttons)
        connect(b, &QAbstractButton::toggled, this, [this] { optionChanged(); });
    for (QSlider *s : sliders)
        connect(s, &QSlider::valueChanged, this, [this] { optionChanged(); });
}

void StudyPage::OptionSheets_GetRightListItem()
{
    // Only the page of the current mode reacts, so changes made while it is hidden, or by code
    // under m_settingControls, keep the selected set.
    if (AppState.mode == m_mode && !m_settingControls)
        cmbOptionSheets[size_t(m_sets)]->setCurrentIndex(0);
}

void StudyPage::buildOptionSetBox(int y, int manage, int save)
{
    QGroupBox *sets = Page_Group(this, QStringLiteral("Optionssatz"), 348, y, 325, 57);
    QComboBox *list = new QComboBox(sets);
    list->setGeometry(12, 22, 129, 23);
    cmbOptionSheets[size_t(m_sets)] = list;
    // Index changes reload the chosen set, except while General_OptionSheetsLoadList refills the
    // list.
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fillingList)
            cmbOptionSheets_Click();
    });
    addCommand(manage, Page_Button(sets, QStringLiteral("&Verwalten..."), 148, 21, 80, 25));
    addCommand(save, Page_Button(sets, QStringLiteral("&Speichern..."), 234, 21, 80, 25))->setEnabled(false);
}

void StudyPage::buildHelpBox(const QStringList &lines)
{
    QGroupBox *g = Page_Group(this, QStringLiteral("Hilfe"), 8, 424, 665, 89);
    auto *text = new QLabel(lines.join(QLatin1Char('\n')), g);
    text->setGeometry(12, 18, 641, 66);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(Page_Font(8.25));
    fraHelp[size_t(m_sets)] = g;
}

void StudyPage::buildStartButton(int index)
{
    Page_WhiteLine(this, 8, 672, 520);
    // Start stays disabled until Settings_ShowSelectedUnit finds a chosen unit.
    addCommand(index, Page_Button(this, QStringLiteral("S&tart"), 588, 525, 85, 33))->setEnabled(false);
}

void StudyPage::showSliderValue(QSlider *slider, QLabel *label, const QString &unit)
{
    // The label follows only later moves of the slider; its starting text is set by the page.
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label, unit](int v) { label->setText(QString::number(v) + unit); });
}

// ---- Learning page ---------------------------------------------------------------------

LearningPage::LearningPage(PageHost *host, QWidget *parent)
    : StudyPage(QStringLiteral("Lernen"), 2, host, parent)
{
    QGroupBox *unit = Page_Group(this, QStringLiteral("Lektion (Vokabellisten)"), 8, 24, 325, 81);
    lblLabel[3] = Page_Label(unit, Study_NoUnitText(), 12, 22, 301, 17);
    lblLabel[3]->setFont(Page_Font(8.25, true));
    lblLabel[3]->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
    addCommand(9, Page_Button(unit, QStringLiteral("&Laden..."), 12, 46, 85, 25));

    auto dir = Page_OptionFrame(this, QStringLiteral("Lernrichtung (Ausgabereihenfolge)"), 8, 112, 57,
                                { kForeignToMother, kMotherToForeign });
    // The frame lists foreign to mother first, but it is stored at index 1, so index 0 means
    // mother tongue to foreign on both pages.
    OPTOption2[1] = dir[0];
    OPTOption2[0] = dir[1];
    auto display = Page_OptionFrame(this, QStringLiteral("Vokabelanzeige"), 8, 176, 75, kDisplayCaptions);
    // Display choices fill indices 2 to 4 on both pages.
    std::copy(display.begin(), display.end(), OPTOption2.begin() + 2);
    QGroupBox *orderFrame = nullptr;
    auto order = Page_OptionFrame(this, QStringLiteral("Vokabelreihenfolge"), 8, 258, 75, kOrderCaptions, &orderFrame);
    // Here 5 is random order and 6 fixed; the test page uses 7 for random and 6 for fixed.
    OPTOption2[5] = order[0];
    OPTOption2[6] = order[1];
    chkCheck2[1] = Page_Check(orderFrame, kSubItemsFollow, 12, 54);

    QGroupBox *pace = Page_Group(this, QStringLiteral("Anzeigetempo"), 348, 24, 325, 99);
    // Index 8 (confirm with Enter) is listed first, but index 7 (automatic pace) is the one that
    // enables the time slider.
    OPTOption2[8] = Page_Option(pace, QStringLiteral("jede Vokabel mit \"Enter\" bestätigen"), 12, 18);
    OPTOption2[7] = Page_Option(pace, QStringLiteral("automatisch (Zeitlimit)"), 12, 36);
    OPTOption2[8]->setChecked(true);
    Slider[2] = Page_Slider(pace, 32, 60, 2, 120, 20);
    Slider[2]->setEnabled(false);
    lblLabel[4] = Page_Label(pace, QStringLiteral("20 (Sek.)"), 240, 62, 70, 17);

    QGroupBox *help = Page_Group(this, QStringLiteral("Benutzerhilfe"), 348, 130, 325, 39);
    chkCheck2[4] = Page_Check(help, QStringLiteral("Benutzerhinweise zu Beginn einblenden."), 12, 16);
    chkCheck2[4]->setChecked(true);

    buildOptionSetBox(176, 11, 12);
    buildHelpBox({ QStringLiteral("1. Wählen Sie eine Lektion zum Lernen aus (klicken Sie auf die "
                                  "Schaltfläche \"Laden...\" unter \"Lektion (Vokabellisten)\".)"),
                   QStringLiteral("2. Verändern Sie die Einstellungen des Lernvorgangs, um diesen  "
                                  "Ihrem Lerntyp anzupassen."),
                   QStringLiteral("3. Wenn Sie fertig sind, klicken Sie auf \"Start\".") });
    buildStartButton(10);
    showSliderValue(Slider[2], lblLabel[4], QStringLiteral(" (Sek.)"));

    for (int i : { 1, 4 })
        chkCheck2[size_t(i)]->setObjectName(QStringLiteral("chkCheck2_%1").arg(i));
    std::vector<QAbstractButton *> buttons(OPTOption2.begin(), OPTOption2.end());
    buttons.push_back(chkCheck2[1]);
    buttons.push_back(chkCheck2[4]);
    watchControls(buttons, { Slider[2] });
}

void LearningPage::Settings_ShowSelectedUnit()
{
    if (AppState.mode != 2)
        return;
    lblLabel[3]->setText(LearnUnit_DisplayText());
    // Start is enabled exactly when a learning unit has been chosen.
    commands().at(10)->setEnabled(!LearnUnit.Path.isEmpty());
}

void LearningPage::Study_GetSettings()
{
    Study_SettingsFromLearnPane(paneOptions(), AppState.study);
}

LearnPaneOptions LearningPage::paneOptions() const
{
    LearnPaneOptions o;
    // One flag per option button, in array order, so the record's indices match the page's.
    for (size_t i = 0; i < OPTOption2.size(); ++i)
        o.OPTOption2[i] = OPTOption2[i]->isChecked();
    o.subItemsFollowMain = chkCheck2[1]->isChecked() ? 1 : 0;
    o.showUserIntro = chkCheck2[4]->isChecked() ? 1 : 0;
    o.displayTime = Slider[2]->value();
    return o;
}

void LearningPage::setPaneOptions(const LearnPaneOptions &o)
{
    // Only selected option buttons are set: one of a group clears the others, and a set
    // file may name two of a group as selected (the later one wins, as on the page).
    for (size_t i = 0; i < OPTOption2.size(); ++i) {
        if (o.OPTOption2[i])
            OPTOption2[i]->setChecked(true);
    }
    chkCheck2[1]->setChecked(o.subItemsFollowMain != 0);
    chkCheck2[4]->setChecked(o.showUserIntro != 0);
    // The slider is set after the buttons, and applyDependencies then enables it only for the
    // automatic pace.
    Slider[2]->setValue(o.displayTime);
    applyDependencies();
}

QByteArray LearningPage::optionSetLine() const
{
    return OptionSet_LearnLine(paneOptions());
}

void LearningPage::setStandardOptions()
{
    setPaneOptions(LearnPaneOptions());
}

bool LearningPage::loadOptionSet(const QString &path, QString *details)
{
    LearnPaneOptions o;
    // On failure the controls are left as they are, and details carries the reason for the
    // caller's report.
    if (!OptionSet_ReadLearn(path, &o, details))
        return false;
    setPaneOptions(o);
    return true;
}

void LearningPage::applyDependencies()
{
    // Fixed order keeps secondary entries behind their main entry anyway.
    chkCheck2[1]->setEnabled(OPTOption2[5]->isChecked());
    // Fixed order forces the box on; switching back to random leaves it checked.
    if (OPTOption2[6]->isChecked())
        chkCheck2[1]->setChecked(true);
    Slider[2]->setEnabled(OPTOption2[7]->isChecked());
}

// ---- Test page -------------------------------------------------------------------------

TestPage::TestPage(PageHost *host, QWidget *parent)
    : StudyPage(QStringLiteral("Abfrage"), 3, host, parent)
{
    QGroupBox *unit = Page_Group(this, QStringLiteral("Lektion (Vokabellisten)"), 8, 24, 325, 121);
    lstListFiles[0] = new QListWidget(unit);
    lstListFiles[0]->setGeometry(12, 20, 301, 69);
    // A placeholder row until Settings_ShowSelectedUnit lists the chosen units.
    lstListFiles[0]->addItem(Study_NoUnitText());
    addCommand(7, Page_Button(unit, QStringLiteral("&Hinzu..."), 12, 93, 85, 23));
    QPushButton *remove = addCommand(19, Page_Button(unit, QStringLiteral("&Entfernen"), 104, 93, 85, 23));
    remove->setEnabled(false);
    // A unit of the list is chosen by a click or by the keyboard alike.
    const auto listClick = [this, remove] { remove->setEnabled(lstListFiles[0]->count() > 0 && !TestUnits_IsEmpty()); };
    connect(lstListFiles[0], &QListWidget::itemClicked, this, listClick);
    // Selection changes made with the keyboard reach the same check; an emptied selection does
    // nothing.
    connect(lstListFiles[0], &QListWidget::itemSelectionChanged, this, [this, listClick] {
        if (!lstListFiles[0]->selectedItems().isEmpty())
            listClick();
    });

    auto dir = Page_OptionFrame(this, QStringLiteral("Abfragerichtung (Ausgabe --> Eingabe)"), 8, 152, 57,
                                { kMotherToForeign, kForeignToMother });
    OPTOption[0] = dir[0];
    OPTOption[1] = dir[1];
    auto display = Page_OptionFrame(this, QStringLiteral("Vokabelanzeige"), 8, 216, 75, kDisplayCaptions);
    std::copy(display.begin(), display.end(), OPTOption.begin() + 2);
    QGroupBox *orderFrame = nullptr;
    auto order = Page_OptionFrame(this, QStringLiteral("Vokabelreihenfolge"), 8, 298, 75, kOrderCaptions, &orderFrame);
    // Random order is index 7 and fixed is 6, so applyDependencies enables the sub-entry box with
    // 7 and forces it on with 6.
    OPTOption[7] = order[0];
    OPTOption[6] = order[1];
    chkCheck[0] = Page_Check(orderFrame, kSubItemsFollow, 12, 54);

    QGroupBox *output = Page_Group(this, QStringLiteral("Ausgabe (Vokabeln)"), 8, 380, 325, 39);
    chkCheck[3] = Page_Check(output, QStringLiteral("Ungekonnte Vokabeln gegen Ende wiederholen"), 12, 16);
    chkCheck[3]->setChecked(true);

    QGroupBox *required = Page_Group(this, QStringLiteral("Eingabeerfordernisse"), 348, 24, 325, 153);
    // Input requirement: 8 all meanings, 5 one meaning, 9 tolerance, and the tolerance slider is
    // enabled only with 9.
    OPTOption[8] = Page_Option(required, QStringLiteral("Alle Bedeutungen erforderlich"), 12, 18);
    OPTOption[5] = Page_Option(required, QStringLiteral("Eine Bedeutung erforderlich"), 12, 36);
    OPTOption[9] = Page_Option(required, QStringLiteral("Toleranz setzen"), 12, 54);
    OPTOption[8]->setChecked(true);
    Slider[0] = Page_Slider(required, 32, 74, 10, 100, 80);
    Slider[0]->setEnabled(false);
    lblLabel[0] = Page_Label(required, QStringLiteral("80 %"), 240, 76, 70, 17);
    chkCheck[2] = Page_Check(required, QStringLiteral("Zeitliche Begrenzung aktiv"), 12, 102);
    Slider[1] = Page_Slider(required, 32, 122, 2, 120, 20);
    Slider[1]->setEnabled(false);
    lblLabel[2] = Page_Label(required, QStringLiteral("20 (Sek.)"), 240, 124, 70, 17);

    QGroupBox *tolerance = Page_Group(this, QStringLiteral("Fehlertoleranz"), 348, 184, 325, 57);
    chkCheck[4] = Page_Check(tolerance, QStringLiteral("\"to\" ist optional (nur Englisch)"), 12, 18);
    chkCheck[5] = Page_Check(tolerance, QStringLiteral("Klammern optional"), 12, 36);
    chkCheck[4]->setChecked(true);
    chkCheck[5]->setChecked(true);

    QGroupBox *help = Page_Group(this, QStringLiteral("Benutzerhilfe"), 348, 248, 325, 57);
    chkCheck[6] = Page_Check(help, QStringLiteral("Benutzerhinweise zu Beginn einblenden."), 12, 18);
    chkCheck[1] = Page_Check(help, QStringLiteral("Akustisches Signal bei falscher Eingabe."), 12, 36);
    chkCheck[6]->setChecked(true);
    chkCheck[1]->setChecked(true);

    buildOptionSetBox(312, 8, 5);
    QGroupBox *speech = Page_Group(this, QStringLiteral("Vorlesen"), 348, 374, 325, 39);
    chkSpeakAfterAnswer = Page_Check(speech, QStringLiteral("Nach jeder Antwort vorlesen"), 12, 16);
    chkSpeakAfterAnswer->setObjectName(QStringLiteral("chkSpeakAfterAnswer"));
    chkSpeakAfterAnswer->setToolTip(
        QStringLiteral("Liest nach jeder geprüften Antwort die richtige Fremdsprache vor (Sprache der Lektion)."));
    // The setting is written straight to the logged-in user's record, not into option sets; with
    // nobody logged in, the change is not kept.
    connect(chkSpeakAfterAnswer, &QCheckBox::toggled, this, [](bool on) {
        if (User_IsLoggedIn())
            CurrentUser().speakAfterAnswer = on ? 1 : 0;
    });
    buildHelpBox({ QStringLiteral("1. Wählen Sie eine Lektion für die Abfrage aus (klicken Sie auf die "
                                  "Schaltfläche \"Hinzu...\" unter \"Lektion (Vokabellisten)\".)"),
                   QStringLiteral("2. Verändern Sie ggf. die Einstellungen der Abfrage, um diese optimal "
                                  "an Ihren Lerntyp anzupassen."),
                   QStringLiteral("3. Wenn Sie fertig sind, klicken Sie auf \"Start\".") });
    buildStartButton(6);
    showSliderValue(Slider[0], lblLabel[0], QStringLiteral(" %"));
    showSliderValue(Slider[1], lblLabel[2], QStringLiteral(" (Sek.)"));
    // Every check box and option button gets an index-based object name, so it can be found by
    // name.
    for (size_t i = 0; i < chkCheck.size(); ++i)
        chkCheck[i]->setObjectName(QStringLiteral("chkCheck_%1").arg(i));
    for (size_t i = 0; i < OPTOption.size(); ++i)
        OPTOption[i]->setObjectName(QStringLiteral("OPTOption_%1").arg(i));
    // chkSpeakAfterAnswer is not handed to watchControls here, so it does not switch the list to
    // custom.
    std::vector<QAbstractButton *> buttons(OPTOption.begin(), OPTOption.end());
    buttons.insert(buttons.end(), chkCheck.begin(), chkCheck.end());
    watchControls(buttons, { Slider[0], Slider[1] });
}

void TestPage::enter()
{
    StudyPage::enter();
    // setChecked also fires the toggled handler, which writes the same value back to the user.
    chkSpeakAfterAnswer->setChecked(User_IsLoggedIn() && CurrentUser().speakAfterAnswer != 0);
}

void TestPage::Settings_ShowSelectedUnit()
{
    if (AppState.mode != 3)
        return;
    // The list is refilled from TestUnits each time; with no unit, adding is enabled and removing
    // disabled.
    lstListFiles[0]->clear();
    lstListFiles[0]->addItems(TestUnits_DisplayLines());
    const bool chosen = !TestUnits_IsEmpty();
    commands().at(6)->setEnabled(chosen);
    if (!chosen) {
        commands().at(7)->setEnabled(true);
        commands().at(19)->setEnabled(false);
    }
}

bool TestPage::runCommand(int index)
{
    if (index != 19)
        return StudyPage::runCommand(index);
    // "&Entfernen" is enabled only after a click into a filled list, so a row is
    // selected; the only entry empties the list.
    TestUnits_Remove(qMax(0, lstListFiles[0]->currentRow()));
    // After a removal nothing counts as clicked, so removing waits for the next click.
    commands().at(19)->setEnabled(false);
    Settings_ShowSelectedUnit();
    return false;
}

void TestPage::Study_GetSettings()
{
    Study_SettingsFromTestPane(paneOptions(), AppState.study);
}

TestPaneOptions TestPage::paneOptions() const
{
    TestPaneOptions o;
    for (size_t i = 0; i < OPTOption.size(); ++i)
        o.OPTOption[i] = OPTOption[i]->isChecked();
    for (size_t i = 0; i < chkCheck.size(); ++i)
        o.chkCheck[i] = chkCheck[i]->isChecked() ? 1 : 0;
    o.tolerance = Slider[0]->value();
    o.timeLimit = Slider[1]->value();
    return o;
}

void TestPage::setPaneOptions(const TestPaneOptions &o)
{
    // As on the learning page, only selected buttons are set, so the last selected button of a
    // group wins.
    for (size_t i = 0; i < OPTOption.size(); ++i) {
        if (o.OPTOption[i])
            OPTOption[i]->setChecked(true);
    }
    for (size_t i = 0; i < chkCheck.size(); ++i)
        chkCheck[i]->setChecked(o.chkCheck[i] != 0);
    Slider[0]->setValue(o.tolerance);
    Slider[1]->setValue(o.timeLimit);
    applyDependencies();
}

QByteArray TestPage::optionSetLine() const
{
    return OptionSet_TestLine(paneOptions());
}

void TestPage::setStandardOptions()
{
    setPaneOptions(TestPaneOptions());
}

bool TestPage::loadOptionSet(const QString &path, QString *details)
{
    TestPaneOptions o;
    if (!OptionSet_ReadTest(path, &o, details))
        return false;
    setPaneOptions(o);
    return true;
}

void TestPage::applyDependencies()
{
    Slider[0]->setEnabled(OPTOption[9]->isChecked());
    chkCheck[0]->setEnabled(OPTOption[7]->isChecked());
    if (OPTOption[6]->isChecked())
        chkCheck[0]->setChecked(true);
    Slider[1]->setEnabled(chkCheck[2]->isChecked());
}

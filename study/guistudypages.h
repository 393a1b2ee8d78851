#pragma once
// The learning and test pages of the main window: the unit (or units) to study, the
// options of the run, the option-set box, the help box and "S&tart". Both pages show the
// chosen units from TestUnits / LearnUnit and forget them when their mode is left.
//
// Controls keep their documented numbers across both pages: OPTOption, chkCheck,
// Slider(0..1), lblLabel(0, 2), lstListFiles(0), cmbOptionSheets(0), fraHelp(0) belong to
// the test page; OPTOption2, chkCheck2(1, 4), Slider(2), lblLabel(3, 4),
// cmbOptionSheets(1), fraHelp(1) to the learning page. Slots of the other page are null.

#include "base/guipage.h"
#include "optionsets/optionsetfile.h"
#include "studysettings/studysettings.h"

#include <QByteArray>
#include <array>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

class StudyPage : public MainPage {
    Q_OBJECT
public:
    // `mode` is 2 (learning) or 3 (test).
    StudyPage(const QString &caption, int mode, PageHost *host, QWidget *parent);

    void enter() override;
    bool leave(int nextMode) override;
    bool runCommand(int index) override;

    // Shows the chosen unit(s) and enables the buttons that need them.
    virtual void Settings_ShowSelectedUnit() = 0;
    // Fills the option-set list ("<Benutzerdefiniert>", "<Standard>", the saved sets of
    // the page's kind) and selects `selectText` (a name, file name or path), else
    // "<Benutzerdefiniert>"; the selection is then handled like a click into the list.
    void General_OptionSheetsLoadList(const QString &selectText);
    // Puts the set selected in the list into the page's controls.
    void General_OptionSheetsLoad();
    // An option was changed by hand: the list shows "<Benutzerdefiniert>".
    void OptionSheets_GetRightListItem();

    // Fills AppState.study from this page's controls.
    virtual void Study_GetSettings() = 0;
    // Loads the first unit of a test (a learning unit again, in case it changed on disk)
    // and runs the study window; returns when the run is over. False when the unit could
    // not be loaded (the user has been told why).
    bool Study_ProcessBegin();

    std::array<QSlider *, 3> Slider {};
    std::array<QLabel *, 5> lblLabel {};
    std::array<QComboBox *, 2> cmbOptionSheets {}; // 0 test, 1 learning
    std::array<QGroupBox *, 2> fraHelp {}; // 0 test, 1 learning

protected:
    // The controls' state as an option set keeps it, and back. Setting the controls runs
    // their dependencies but leaves the option-set list alone.
    virtual QByteArray optionSetLine() const = 0;
    virtual void setStandardOptions() = 0;
    virtual bool loadOptionSet(const QString &path, QString *details) = 0;
    // Enables and checks the controls that depend on others.
    virtual void applyDependencies() = 0;
    // A settings control changed: dependencies, then "<Benutzerdefiniert>".
    void optionChanged();
    // Every option button, check box and slider of the page reports its changes.
    void watchControls(const std::vector<QAbstractButton *> &buttons, const std::vector<QSlider *> &sliders);
    // The "Optionssatz" box: the list of option sets, "&Verwalten..." (CMDAction
    // `manage`) and "&Speichern..." (CMDAction `save`, disabled until the options differ).
    void buildOptionSetBox(int y, int manage, int save);
    // The "Hilfe" box with three numbered lines.
    void buildHelpBox(const QStringList &lines);
    // "S&tart" at the bottom right under a white line, disabled until a unit is chosen.
    void buildStartButton(int index);
    // A slider's value shown in the label beside it, followed by its unit.
    static void showSliderValue(QSlider *slider, QLabel *label, const QString &unit);

    int m_mode;
    int m_sets; // index of this page's option-set list and help box
    OptionSetKind m_kind;
    bool m_settingControls = false; // controls set from a set: the list keeps its entry
    bool m_fillingList = false;

private:
    void cmbOptionSheets_Click();
    void openOptionHandler(bool save);
};

class LearningPage : public StudyPage {
    Q_OBJECT
public:
    LearningPage(PageHost *host, QWidget *parent);
    void Settings_ShowSelectedUnit() override;
    void Study_GetSettings() override;
    LearnPaneOptions paneOptions() const;
    void setPaneOptions(const LearnPaneOptions &options);

    std::array<QRadioButton *, 9> OPTOption2 {};
    std::array<QCheckBox *, 5> chkCheck2 {}; // 1 and 4 here; 0, 2, 3 on the settings page

protected:
    QByteArray optionSetLine() const override;
    void setStandardOptions() override;
    bool loadOptionSet(const QString &path, QString *details) override;
    void applyDependencies() override;
};

class TestPage : public StudyPage {
    Q_OBJECT
public:
    TestPage(PageHost *host, QWidget *parent);
    void enter() override;
    void Settings_ShowSelectedUnit() override;
    bool runCommand(int index) override;
    void Study_GetSettings() override;
    TestPaneOptions paneOptions() const;
    void setPaneOptions(const TestPaneOptions &options);

    std::array<QRadioButton *, 10> OPTOption {};
    std::array<QCheckBox *, 7> chkCheck {};
    std::array<QListWidget *, 1> lstListFiles {};
    // "Nach jeder Antwort vorlesen": a setting of the user, not of the option set.
    QCheckBox *chkSpeakAfterAnswer = nullptr;

protected:
    QByteArray optionSetLine() const override;
    void setStandardOptions() override;
    bool loadOptionSet(const QString &path, QString *details) override;
    void applyDependencies() override;
};

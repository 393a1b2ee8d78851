// The lesson manager's program-wide values and what the window does for each purpose.

#include "lessonmanager/lessonmanager.h"

#include "base/records.h"
#include "lessonmanager/foldertree.h"
#include "studysettings/studysettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool DetailsAreShown = false;

namespace {
// Each hook holder starts as an empty std::function and stays so until its setter runs, so every
// caller checks it before calling.
LessonManagerEditorHooks g_editor;
std::function<void(const QString &)> g_progressOverview;
std::function<bool(const QString &, const QString &)> g_fault;
std::function<void(const QString &, const QString &)> g_step;

// Calls the hook only when one is installed, so an editor that does not exist yet turns each call
// into nothing.
void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}
} // namespace

void LessonManager_ResetRecords()
{
    DetailsAreShown = false;
}

void LessonManager_SetEditorHooks(LessonManagerEditorHooks hooks)
{
    g_editor = std::move(hooks);
}

void LessonManager_ShowEditorFileName()
{
    run(g_editor.Editor_StatusOutPut_FileName);
}

void LessonManager_SetProgressOverview(std::function<void(const QString &)> show)
{
    g_progressOverview = std::move(show);
}

void LessonManager_ShowProgressOverview(const QString &relativeUnitPath)
{
    if (g_progressOverview)
        g_progressOverview(relativeUnitPath);
}

// The size above 4 keeps a name that is only the extension: "Verben.WDU" gives "Verben", but
// ".wdu" stays ".wdu".
QString LessonManager_UnitName(const QString &typed)
{
    if (typed.size() > 4 && typed.endsWith(QLatin1String(".wdu"), Qt::CaseInsensitive))
        return typed.left(typed.size() - 4);
    return typed;
}

QString LessonManager_FolderPath(const QString &folder)
{
    return AppInfo.usersDir + QLatin1Char('/') + folder;
}

QString LessonManager_UnitPath(const QString &folder, const QString &name)
{
    return LessonManager_FolderPath(folder) + QLatin1Char('/') + name + QStringLiteral(".wdu");
}

QString LessonManager_ExistingUnitName(const QString &folder, const QString &name)
{
    // An exact match is returned at once, before any listing, including where the file system
    // ignores case.
    if (QFileInfo::exists(LessonManager_UnitPath(folder, name)))
        return name;
    QStringList units = QDir(LessonManager_FolderPath(folder))
                            .entryList({ QStringLiteral("*.wdu") }, QDir::Files | QDir::CaseSensitive);
    // Sorting first makes the first case-insensitive match in name order win when several files
    // differ only in case.
    std::sort(units.begin(), units.end(), FolderTree_NameLess);
    for (const QString &file : units) {
        // The filter matched only a lower-case ".wdu", so cutting four characters leaves the unit
        // name.
        const QString unit = file.chopped(4);
        if (unit.compare(name, Qt::CaseInsensitive) == 0)
            return unit;
    }
    return name;
}

bool Files_SaveUnitForEditor(const QString &target, const QString &description, const QString &intro, bool newTendency)
{
    AppState.editor.props.Description = description;
    AppState.editor.props.Intro = intro;
    // The box's meaning is inverted here: a set box passes 0, a clear one 1.
    return Files_SaveUnit(target, true, newTendency ? 0 : 1);
}

UnitLoad Files_LoadUnitForEditor(const QString &unit)
{
    run(g_editor.Editor_New);
    const UnitLoad loaded = Files_LoadUnit(unit);
    // A unit that could not be read leaves the editor with its new, empty unit; one of a
    // newer format has closed the editor already.
    if (loaded == UnitLoad::Loaded)
        run(g_editor.Editor_ArrayLoadToGUI);
    // Cleared whatever the load returned, so even a failed load leaves the editor with nothing
    // unsaved.
    AppState.editor.changed = false;
    return loaded;
}

UnitLoad Files_LoadUnitForLearning(const QString &unit, bool onlyUnknown)
{
    // The same path goes into LearnUnit and into the read, so the record names the file actually
    // loaded.
    const QString path = onlyUnknown ? Path_CompanionForm(unit) : unit;
    LearnUnit = TestUnit { path, onlyUnknown };
    return Files_LoadUnit(path);
}

void Files_AddUnitForTest(const QString &unit, bool onlyUnknown)
{
    TestUnits_Add(onlyUnknown ? Path_CompanionForm(unit) : unit, onlyUnknown);
}

void LessonManager_SetFaultHook(std::function<bool(const QString &, const QString &)> hook)
{
    g_fault = std::move(hook);
}

bool LessonManager_Fault(const QString &step, const QString &path)
{
    // With no hook installed this is false, so outside the tests no step is made to fail.
    return g_fault && g_fault(step, path);
}

void LessonManager_SetStepHook(std::function<void(const QString &, const QString &)> hook)
{
    g_step = std::move(hook);
}

void LessonManager_StepDone(const QString &step, const QString &path)
{
    // Runs only when a test installed a hook; otherwise finishing a step does nothing more.
    if (g_step)
        g_step(step, path);
}

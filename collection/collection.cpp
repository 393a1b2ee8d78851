// The collection's tree, its lessons' bytes and the two imports.

#include "collection/collection.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/textfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"

#include <QFile>
#include <QFileInfo>

// The lessons are compiled into the core library (collection.qrc). A static library's
// resources are registered only when something refers to them, so the first reader
// registers them itself; every program and test that links the core then sees them.
static void registerLessons()
{
    // A function-local static is initialised only on the first call, so Q_INIT_RESOURCE runs once
    // per process however many lessons are read, and each later call only tests the static.
    static const bool registered = [] {
        Q_INIT_RESOURCE(collection);
        return true;
    }();
    (void)registered;
}

namespace {

// Each import reports under its own procedure name, so Error_Report shows which of the two imports
// failed.
const QString kModuleEditor = QStringLiteral("frmImport.File_ImportToEditor()");
const QString kModuleUserDir = QStringLiteral("frmImport.File_ImportToUserDir()");
const QString kFailureMessage = QStringLiteral("Fehler beim Importieren aus Vokabeldatenbank!");

// Empty until Collection_SetModeSwitch installs a switch; while empty, Collection_SwitchMode does
// nothing.
std::function<void(int)> g_modeSwitch;

void reportFailure(const QString &module, const QString &key, const QString &target, const QString &failure)
{
    // Every import failure goes through here, with the details text built by
    // Collection_FailureDetails.
    Error_Report(kFailureMessage, module, Collection_FailureDetails(key, target, failure), 0);
}

// The failure of a lesson that the program does not carry (a damaged build).
QString missingLesson(const QString &key)
{
    // Used when a lesson node exists in the tree but its resource cannot be read, or when the key
    // is no lesson at all.
    return Error_Details(326, QStringLiteral("Ressource mit dem Bezeichner %1 nicht gefunden").arg(key));
}

} // namespace

const std::vector<CollectionNode> &Collection_Nodes()
{
    // Built once on the first call, so the pointers that Collection_Node returns stay valid for
    // the rest of the run. Every parent comes before its children;
    // frmImport::TreeView_LoadDatabase depends on that order. Lessons carry picture 2 and a file
    // name, and categories carry picture 1 and none.
    static const std::vector<CollectionNode> nodes = {
        { QStringLiteral("englisch"), QString(), QStringLiteral("Englisch"), 1, QString() },
        { QStringLiteral("englisch_voclists"), QStringLiteral("englisch"), QStringLiteral("Vokabellisten"), 1,
          QString() },
        { QStringLiteral("E001"), QStringLiteral("englisch_voclists"),
          QStringLiteral("Characterization - useful words and expressions"), 2, QStringLiteral("e_characterization") },
        { QStringLiteral("E002"), QStringLiteral("englisch_voclists"),
          QStringLiteral("Figurative language - rhetorical devices and expressions"), 2,
          QStringLiteral("e_figurative language") },
        { QStringLiteral("E003"), QStringLiteral("englisch_voclists"), QStringLiteral("General words #1"), 2,
          QStringLiteral("e_general #1") },
        { QStringLiteral("E004"), QStringLiteral("englisch_voclists"),
          QStringLiteral("Irregular adjectives - irregular comparatives and superlatives"), 2,
          QStringLiteral("e_irregular adjectives") },
        { QStringLiteral("E005"), QStringLiteral("englisch_voclists"), QStringLiteral("Irregular verbs"), 2,
          QStringLiteral("e_irregular verbs") },
        { QStringLiteral("E006"), QStringLiteral("englisch_voclists"),
          QStringLiteral("Poetry - useful words and expressions"), 2, QStringLiteral("e_poetry") },
        { QStringLiteral("englisch_gramlists"), QStringLiteral("englisch"), QStringLiteral("Grammatikübungen"), 1,
          QString() },
        { QStringLiteral("E007"), QStringLiteral("englisch_gramlists"), QStringLiteral("Usage of 'since' and 'for'"), 2,
          QStringLiteral("e_usage of 'since' and 'for'") },
    };
    return nodes;
}

const CollectionNode *Collection_Node(const QString &key)
{
    // This is a linear search over ten nodes. With a duplicate key, the first node in table order
    // would win.
    for (const CollectionNode &node : Collection_Nodes()) {
        if (node.key == key)
            return &node;
    }
    return nullptr;
}

QString FileName_Get(const QString &TVKey)
{
    const CollectionNode *node = Collection_Node(TVKey);
    // For example, "E005" gives "e_irregular verbs", while a category such as "englisch" or an
    // unknown key gives the fallback name.
    if (node && node->picture == 2)
        return node->fileName;
    return QStringLiteral("file from wendrel-database");
}

QString Collection_Credits(const QString &key)
{
    const CollectionNode *node = Collection_Node(key);
    if (!node || node->picture != 2)
        return QString();
    // Only E005 has the shorter credit, which has no homepage line.
    if (key == QLatin1String("E005"))
        return QStringLiteral("Zusammengestellt vom Wendrel-Team, Kontakt: ") + AppInfo_SupportAddress();
    return QStringLiteral("Erstellt vom Wendrel-Team\nHomepage: ") + AppInfo_Homepage() + QStringLiteral("\nKontakt: ")
        + AppInfo_SupportAddress();
}

bool Collection_LessonBytes(const QString &key, QByteArray *bytes)
{
    // The registration must come before the QFile below; otherwise the ":/collection/" path would
    // not exist.
    registerLessons();
    // The buffer is cleared first, so each false return leaves it empty.
    bytes->clear();
    const CollectionNode *node = Collection_Node(key);
    // Categories and unknown keys are refused before any resource is looked up.
    if (!node || node->picture != 2)
        return false;
    // The resource is named by the key itself, for example ":/collection/E003".
    QFile f(QStringLiteral(":/collection/") + key);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

QString Collection_FailureDetails(const QString &key, const QString &target, const QString &failure)
{
    // The target comes directly before the failure, with no separator between them. For example,
    // with target "/u/Anna/e_poetry.wdu" and key "E006", the text is "/u/Anna/e_poetry.wdu" +
    // failure + "\r\nResFile: E006, DestFile: /u/Anna/e_poetry.wdu".
    return target + failure + QStringLiteral("\r\nResFile: ") + key + QStringLiteral(", DestFile: ") + target;
}

// ---- Into the user's folder ---------------------------------------------------------------

namespace {
// The quoted path, or for several files the list of paths, is appended after this text.
const QString kSavedOne = QStringLiteral("Die Datei wurde erfolgreich in ihrem Benutzerverzeichnis abgespeichert:\n");

// One lesson into the user's folder, with the question before an existing file goes but
// without the note; `shown` receives the quoted path the note names.
CollectionImport importOne(const QString &key, const QString &userDir, QString *shown);
} // namespace

CollectionImport Collection_ImportToUserDir(const QString &key, const QString &userDir)
{
    QString shown;
    const CollectionImport result = importOne(key, userDir, &shown);
    // The note appears only for Done. Declined needs no message, and Failed was already reported
    // inside importOne.
    if (result == CollectionImport::Done)
        MsgBox(kSavedOne + shown, MsgButtons::OK, MsgIcon::Information);
    return result;
}

int Collection_ImportAllToUserDir(const QStringList &keys, const QString &userDir)
{
    // Holds the quoted paths of the files actually written; declined and failed lessons are left
    // out.
    QStringList written;
    for (const QString &key : keys) {
        QString shown;
        if (importOne(key, userDir, &shown) == CollectionImport::Done)
            written << shown;
    }
    // With one file the note matches the single import's note. With several, the count comes
    // first, then one path per line. With none written, no note is shown.
    if (written.size() == 1)
        MsgBox(kSavedOne + written.front(), MsgButtons::OK, MsgIcon::Information);
    else if (written.size() > 1)
        MsgBox(QStringLiteral("Die %1 Dateien wurden erfolgreich in Ihrem Benutzerverzeichnis abgespeichert:\n")
                       .arg(written.size())
                   + written.join(QLatin1Char('\n')),
               MsgButtons::OK, MsgIcon::Information);
    return int(written.size());
}

namespace {
CollectionImport importOne(const QString &key, const QString &userDir, QString *shownPath)
{
    // For example, userDir ".../Users/Anna" with key "E001" gives
    // ".../Users/Anna/e_characterization.wdu". The target is computed first so that a missing
    // lesson can be reported with it.
    const QString target = userDir + QLatin1Char('/') + FileName_Get(key) + QStringLiteral(".wdu");
    QByteArray bytes;
    // When the lesson is missing, *shownPath is left untouched and nothing is written.
    if (!Collection_LessonBytes(key, &bytes)) {
        reportFailure(kModuleUserDir, key, target, missingLesson(key));
        return CollectionImport::Failed;
    }
    // The quoted path is handed out before the overwrite question, but callers only use it on
    // Done.
    const QString shown = QLatin1Char('"') + Path_GetUserRelative(target) + QLatin1Char('"');
    *shownPath = shown;
    if (File_Exists(target)) {
        // The default answer is No, and anything but Yes keeps the existing file unchanged.
        if (MsgBox(QStringLiteral("Die Datei\n") + shown
                       + QStringLiteral("\nist bereits vorhanden. Soll sie überschrieben werden?"),
                   MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Überschreiben der Datei bestätigen"), MsgDefault::Negative)
            != MsgResult::Yes)
            return CollectionImport::Declined;
        // The old file is replaced only by a complete new one, never deleted first.
        File_DeactivateReadOnly(target);
    }
    const TextFileResult written = TextFile_WriteAll(target, bytes);
    if (!written.ok) {
        // The write's error is turned into the "Fehler <number>: <description>" text by
        // File_Failure.
        reportFailure(kModuleUserDir, key, target, File_Failure(target, written.error, true).details());
        return CollectionImport::Failed;
    }
    return CollectionImport::Done;
}
} // namespace

// ---- Into the editor ------------------------------------------------------------------------

QString Collection_TempPath(const QString &userDir, const QString &key, const QByteArray &bytes)
{
    // For example, ".../Users/Anna/wdu_tmp_E003"; the candidates are base.wdu first, then
    // base_2.wdu, base_3.wdu and so on.
    const QString base = userDir + QStringLiteral("/wdu_tmp_") + key;
    QString path = base + QStringLiteral(".wdu");
    // The loop stops at the first name that is free or that holds exactly these bytes.
    for (int n = 2; n < 100; ++n) {
        const QFileInfo fi(path);
        if (!fi.exists())
            break;
        // The program's own copy, left behind by an import that did not get to remove it.
        if (fi.isFile() && fi.size() == bytes.size()) {
            QFile f(path);
            // A file that cannot be opened, or whose content differs, counts as the user's own,
            // and the next name is tried.
            if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
                break;
        }
        path = base + QStringLiteral("_%1.wdu").arg(n);
    }
    return path;
}

CollectionImport Collection_ImportThroughTempFile(const QString &key, const QString &userDir,
                                                  const std::function<bool(const QString &path)> &load)
{
    QByteArray bytes;
    if (!Collection_LessonBytes(key, &bytes)) {
        // No temporary name has been chosen yet, so the report names the default one.
        reportFailure(kModuleEditor, key, userDir + QStringLiteral("/wdu_tmp_") + key + QStringLiteral(".wdu"),
                      missingLesson(key));
        return CollectionImport::Failed;
    }
    const QString temp = Collection_TempPath(userDir, key, bytes);
    // Clearing read-only lets an identical left-over under this name be overwritten.
    File_DeactivateReadOnly(temp);
    const TextFileResult written = TextFile_WriteAll(temp, bytes);
    // A failed write returns before the cleanup guard exists, so nothing is removed and `load`
    // never runs.
    if (!written.ok) {
        reportFailure(kModuleEditor, key, temp, File_Failure(temp, written.error, true).details());
        return CollectionImport::Failed;
    }

    // The copy goes whatever the load does, also when it throws.
    struct RemoveAfterwards {
        QString path;
        QString key;
        ~RemoveAfterwards()
        {
            // A failed removal is reported, but it does not change the result that was returned.
            FileFailure failure;
            if (!File_Remove(path, &failure))
                reportFailure(kModuleEditor, key, path, failure.details());
        }
    } removeAfterwards { temp, key };

    // A false from `load` gives Failed without another report, because `load` reports its own
    // failure.
    return load(temp) ? CollectionImport::Done : CollectionImport::Failed;
}

void Collection_SetModeSwitch(std::function<void(int mode)> modeSwitch)
{
    // Replaces any switch installed earlier.
    g_modeSwitch = std::move(modeSwitch);
}

void Collection_SwitchMode(int mode)
{
    // Callers must check the mode afterwards, because nothing happens when no switch is installed.
    if (g_modeSwitch)
        g_modeSwitch(mode);
}

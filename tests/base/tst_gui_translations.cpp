// Qt's own texts in German: the standard buttons, a text box's context menu and the file
// dialog read German once the catalogue is installed.

#include "base/guitranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

class TestGuiTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void qtTextsInGerman_data();
    void qtTextsInGerman();
    void contextMenuInGerman();
};

void TestGuiTranslations::initTestCase()
{
    // Without Qt's German catalogue there is nothing to install, so the whole test is skipped.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German catalogue is not installed (Debian: qt6-translations-l10n)");
    // Installing the catalogue must also make German the default locale, as the next line checks.
    QVERIFY(Gui_InstallQtTranslations(qApp));
    QCOMPARE(QLocale().language(), QLocale::German);
}

void TestGuiTranslations::qtTextsInGerman_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("german");
    QTest::addRow("cancel button") << "QPlatformTheme" << "Cancel" << "Abbrechen";
    QTest::addRow("save button") << "QPlatformTheme" << "Save" << "Speichern";
    QTest::addRow("file dialog folder") << "QFileDialog" << "Look in:" << "Suchen in:";
    QTest::addRow("file dialog name") << "QFileDialog" << "File &name:" << "Datei&name:";
}

void TestGuiTranslations::qtTextsInGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    // translate() takes C strings for the context and the source text. All of them here are plain
    // ASCII, so toLatin1 keeps them unchanged.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), german);
}

void TestGuiTranslations::contextMenuInGerman()
{
    QLineEdit edit;
    // The menu is owned by the caller, so unique_ptr deletes it when the test ends.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text().remove(QLatin1Char('&'));
    // The joined list doubles as the failure message, so every entry is shown if "Einfügen" is
    // missing.
    QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("Einfügen")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("Paste")));
}

QTEST_MAIN(TestGuiTranslations)
#include "tst_gui_translations.moc"

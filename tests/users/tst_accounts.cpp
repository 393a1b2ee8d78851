// Account rules: name lookup, the login check, creation, password change and deletion.

#include "../common/testsupport.h"

#include "base/records.h"
#include "base/settings.h"
#include "users/accounts.h"
#include "base/password.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

// Every account built here shares fixed flag values and an Arial font in each slot. Only the size
// varies, so the delete tests can tell moved accounts apart by their fonts.
UserRecord makeUser(const QString &name, const QString &password, int fontSize)
{
    UserRecord u;
    u.name = name;
    u.password = Password_Hash(password);
    u.savePassword = 0;
    u.assistantActive = 1;
    u.helpTextsActive = 0;
    u.buttonHelpActive = 1;
    for (FontSetting &f : u.fonts)
        f = FontSetting { QStringLiteral("Arial"), 1, 0, fontSize };
    return u;
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    void loginCheck_data();
    void loginCheck();
    void savedCredentialOnlyForItsAccount();
    void createdAccountDefaults();
    void olderPlainPasswordAcceptedAndHashedOnSave();
    void passwordChange_data();
    void passwordChange();
    void deleteMiddleAccountMovesLaterOnesDown();
    void deleteLastAccountRemovesItsKeysOnly();
    void deletionNeedsThePassword();
    void createDirMakesFoldersAndReportsFailure();
};

void TestAccounts::loginCheck_data()
{
    // The index column is the account number Login_Check reports, counted from 1, with 0 when no
    // account matched. Stored names are compared after trimming blanks and with case significant,
    // so "anna" is a different account and "ANNA" matches neither.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("index");
    const int in = int(LoginCheck::LoggedIn), wrong = int(LoginCheck::WrongPassword),
              invalid = int(LoginCheck::InvalidName), fresh = int(LoginCheck::NewAccount);
    QTest::addRow("exact name and password") << "Anna"
                                             << "geheim" << in << 1;
    QTest::addRow("trailing and leading blanks") << "  Anna "
                                                 << "geheim" << in << 1;
    QTest::addRow("other case is another account") << "anna"
                                                   << "x1" << in << 2;
    QTest::addRow("wrong password") << "Anna"
                                    << "Geheim" << wrong << 1;
    QTest::addRow("empty password") << "Anna"
                                    << "" << wrong << 1;
    QTest::addRow("unknown name") << "Bert"
                                  << "pw" << fresh << 0;
    QTest::addRow("unknown name in other case") << "ANNA"
                                                << "pw" << fresh << 0;
    QTest::addRow("slash") << "a/b"
                           << "pw" << invalid << 0;
    QTest::addRow("colon") << "a:b"
                           << "pw" << invalid << 0;
    QTest::addRow("dot") << "."
                         << "pw" << invalid << 0;
    QTest::addRow("dot dot") << ".."
                             << "pw" << invalid << 0;
    QTest::addRow("only blanks") << "   "
                                 << "pw" << invalid << 0;
    QTest::addRow("control character") << QStringLiteral("a\tb") << "pw" << invalid << 0;
    QTest::addRow("outside Windows-1252") << QStringLiteral("Łukasz") << "pw" << invalid << 0;
    // 128 copies of ö count as 256 bytes, two per character as in UTF-8, which is one over the 255
    // accepted in the next row.
    QTest::addRow("256 bytes") << QString(128, QChar(0xF6)) << "pw" << invalid << 0;
    QTest::addRow("255 bytes") << QString(255, QLatin1Char('z')) << "pw" << fresh << 0;
}

void TestAccounts::loginCheck()
{
    TestEnv env;
    // Users already holds one entry at index 0 inside TestEnv, so Anna becomes account 1 and
    // "anna" becomes account 2.
    Users.push_back(makeUser(QStringLiteral("Anna"), QStringLiteral("geheim"), 10));
    Users.push_back(makeUser(QStringLiteral("anna"), QStringLiteral("x1"), 10));
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, expected);
    QFETCH(int, index);
    // Starting from -1 shows that Login_Check writes the number on every outcome, including 0 for
    // invalid and new names.
    int n = -1;
    QCOMPARE(int(Login_Check(name, password, 0, &n)), expected);
    QCOMPARE(n, index);
    WENDREL_VERIFY_CLEAN(env);
}

void TestAccounts::savedCredentialOnlyForItsAccount()
{
    TestEnv env;
    Users.push_back(makeUser(QStringLiteral("Anna"), QStringLiteral("geheim"), 10));
    Users.push_back(makeUser(QStringLiteral("Bert"), QStringLiteral("other"), 10));
    // Users[1] is Anna, the first account pushed. Bert is Users[2] and keeps savePassword 0 from
    // makeUser.
    Users[1].savePassword = 1;
    int n = 0;
    // The placeholder stands for Anna's saved password, whatever text it holds.
    QCOMPARE(Login_Check(QStringLiteral("Anna"), QStringLiteral("**********"), 1, &n), LoginCheck::LoggedIn);
    // It does not open another account, nor an account that no longer saves it.
    QCOMPARE(Login_Check(QStringLiteral("Bert"), QStringLiteral("**********"), 1, &n), LoginCheck::WrongPassword);
    Users[1].savePassword = 0;
    QCOMPARE(Login_Check(QStringLiteral("Anna"), QStringLiteral("**********"), 1, &n), LoginCheck::WrongPassword);
}

void TestAccounts::createdAccountDefaults()
{
    TestEnv env;
    // Fixing StandardFont first lets every font slot of the new account be compared against a
    // known value.
    StandardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };
    const int n = Account_Create(QStringLiteral("Clara"), QStringLiteral("pw"), 1);
    // Account_Create returns the new account's number, and 1 follows from the single entry at
    // index 0.
    QCOMPARE(n, 1);
    const UserRecord &u = Users[1];
    QCOMPARE(u.name, QStringLiteral("Clara"));
    QVERIFY(Password_IsHash(u.password));
    QVERIFY(Password_Verify(u.password, QStringLiteral("pw")));
    QCOMPARE(u.savePassword, 1);
    QCOMPARE(u.assistantActive, 0);
    QCOMPARE(u.helpTextsActive, 1);
    QCOMPARE(u.buttonHelpActive, 1);
    QVERIFY(u.isNew);
    for (const FontSetting &f : u.fonts)
        QCOMPARE(f, StandardFont);

    // The saved store holds the name and an Argon2 hash, never the plain password as a value.
    Settings_Save();
    const QByteArray ini = readBytes(env.configFile());
    QVERIFY(ini.contains("Clara"));
    QVERIFY(!ini.contains("=pw\n"));
    QVERIFY(ini.contains("$argon2"));
}

void TestAccounts::olderPlainPasswordAcceptedAndHashedOnSave()
{
    TestEnv env;
    {
        QSettings s(env.configFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Users/Count"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Users/User#1.Name"), QStringLiteral("Old"));
        s.setValue(QStringLiteral("Users/User#1.Password"), QStringLiteral("klartext"));
        s.setValue(QStringLiteral("Users/User#1.SavePassword"), QStringLiteral("0"));
    }
    Settings_Load();
    int n = 0;
    // A plain password from the store is still matched with case significant, and the save below
    // replaces it with a hash that keeps the same login working.
    QCOMPARE(Login_Check(QStringLiteral("Old"), QStringLiteral("klartext"), 0, &n), LoginCheck::LoggedIn);
    QCOMPARE(Login_Check(QStringLiteral("Old"), QStringLiteral("Klartext"), 0, &n), LoginCheck::WrongPassword);
    Settings_Save();
    QVERIFY(!readBytes(env.configFile()).contains("klartext"));
    Settings_Load();
    QVERIFY(Password_IsHash(Users[1].password));
    QCOMPARE(Login_Check(QStringLiteral("Old"), QStringLiteral("klartext"), 0, &n), LoginCheck::LoggedIn);
}

void TestAccounts::passwordChange_data()
{
    // Length is counted in characters, and at least three are required. "a" plus an emoji is three
    // UTF-16 units but two characters, so it is too short, while three emoji pass. The two entries
    // are compared with case significant, and the length check comes before the comparison.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("expected");
    QTest::addRow("two characters") << "ab"
                                    << "ab" << int(PasswordChange::TooShort);
    QTest::addRow("empty") << ""
                           << "" << int(PasswordChange::TooShort);
    QTest::addRow("three characters") << "abc"
                                      << "abc" << int(PasswordChange::Ok);
    QTest::addRow("two characters, one of them an emoji (three UTF-16 units)")
        << QStringLiteral("a\U0001F600") << QStringLiteral("a\U0001F600") << int(PasswordChange::TooShort);
    QTest::addRow("three emoji") << QStringLiteral("\U0001F600\U0001F601\U0001F602")
                                 << QStringLiteral("\U0001F600\U0001F601\U0001F602") << int(PasswordChange::Ok);
    QTest::addRow("confirmation differs") << "abcd"
                                          << "abce" << int(PasswordChange::Mismatch);
    QTest::addRow("confirmation differs in case") << "abcd"
                                                  << "ABCD" << int(PasswordChange::Mismatch);
    QTest::addRow("short wins over mismatch") << "ab"
                                              << "xy" << int(PasswordChange::TooShort);
}

void TestAccounts::passwordChange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, expected);
    QCOMPARE(int(Password_CheckChange(first, second)), expected);
    // With the right current password the same rules decide; a wrong or empty one stops
    // every change first.
    static const UserRecord user = makeUser(QStringLiteral("A"), QStringLiteral("old pw"), 10); // hashed once
    QCOMPARE(int(Password_CheckChange(user, QStringLiteral("old pw"), first, second)), expected);
    QCOMPARE(Password_CheckChange(user, QStringLiteral("old PW"), first, second), PasswordChange::WrongCurrent);
    QCOMPARE(Password_CheckChange(user, QString(), first, second), PasswordChange::WrongCurrent);
}

void TestAccounts::deleteMiddleAccountMovesLaterOnesDown()
{
    TestEnv env;
    Users.push_back(makeUser(QStringLiteral("A"), QStringLiteral("pa"), 10));
    Users.push_back(makeUser(QStringLiteral("B"), QStringLiteral("pb"), 11));
    Users.push_back(makeUser(QStringLiteral("C"), QStringLiteral("pc"), 12));
    // Account 3 gets a distinct font in slot 3 and a saved password, so each field can be checked
    // after it moves down to number 2.
    Users[3].fonts[3] = FontSetting { QStringLiteral("Courier New"), 0, 1, 14 };
    Users[3].savePassword = 1;
    Settings_Save();

    const QByteArray before = readBytes(env.configFile());
    // Deleting account 2 returns true and changes only the in-memory list.
    QVERIFY(Account_Delete(2));
    // The store is written once, by the save that follows, never key by key.
    QCOMPARE(readBytes(env.configFile()), before);
    Settings_Save();
    QCOMPARE(Users_Count(), 2);
    QCOMPARE(Users[2].name, QStringLiteral("C"));
    QVERIFY(Password_Verify(Users[2].password, QStringLiteral("pc")));
    QCOMPARE(Users[2].savePassword, 1);
    QCOMPARE(Users[2].fonts[3], (FontSetting { QStringLiteral("Courier New"), 0, 1, 14 }));

    // After the save, the store counts two accounts and holds C's fields under number 2. Each
    // per-account field of number 3 is gone.
    QSettings s(env.configFile(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Users/Count")).toString(), QStringLiteral("2"));
    QCOMPARE(s.value(QStringLiteral("Users/User#2.Name")).toString(), QStringLiteral("C"));
    QCOMPARE(s.value(QStringLiteral("Users/User#2.Fonts3.Size")).toString(), QStringLiteral("14"));
    for (const char *field : { "Name", "Password", "SavePassword", "AssistantActive", "HelpTextsActive",
                               "ButtonHelpActive", "HideLearnAnswer" })
        QVERIFY2(!s.contains(QStringLiteral("Users/User#3.") + QLatin1String(field)), field);
    // The font keys of the old highest number stay and are ignored.
    QCOMPARE(s.value(QStringLiteral("Users/User#3.Fonts3.Size")).toString(), QStringLiteral("14"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestAccounts::deleteLastAccountRemovesItsKeysOnly()
{
    TestEnv env;
    Users.push_back(makeUser(QStringLiteral("Only"), QStringLiteral("pw"), 10));
    Settings_Save();
    // Number 0 and a number past the last account are refused. Deleting account 1 then leaves
    // none, and that holds after a save and reload.
    QVERIFY(!Account_Delete(0));
    QVERIFY(!Account_Delete(2));
    QVERIFY(Account_Delete(1));
    Settings_Save();
    QCOMPARE(Users_Count(), 0);
    Settings_Load();
    QCOMPARE(Users_Count(), 0);
    QSettings s(env.configFile(), QSettings::IniFormat);
    QVERIFY(!s.contains(QStringLiteral("Users/User#1.Name")));
    // As with the middle deletion, the name key goes but the font keys of the removed number
    // remain in the file.
    QVERIFY(s.contains(QStringLiteral("Users/User#1.Fonts0.Name")));
}

void TestAccounts::deletionNeedsThePassword()
{
    TestEnv env;
    UserRecord u = makeUser(QStringLiteral("A"), QStringLiteral("pw"), 10);
    // Deletion needs the stored password to match exactly. Different case or empty input is
    // refused.
    QVERIFY(Account_DeletionConfirmed(u, QStringLiteral("pw")));
    QVERIFY(!Account_DeletionConfirmed(u, QStringLiteral("PW")));
    QVERIFY(!Account_DeletionConfirmed(u, QString()));
    // An account stored by an older version with an empty password is not deleted by a
    // cancelled input box.
    u.password.clear();
    QVERIFY(!Account_DeletionConfirmed(u, QString()));
}

void TestAccounts::createDirMakesFoldersAndReportsFailure()
{
    TestEnv env;
    Users.push_back(makeUser(QStringLiteral("Dora"), QStringLiteral("pw"), 10));
    AppState.userIndex = 1;
    // Users_CreateDir works on the account chosen by AppState.userIndex and makes
    // usersDir/<name>/options. Running it again when the folders exist still succeeds.
    QVERIFY(Users_CreateDir());
    QVERIFY(QDir(AppInfo.usersDir + QStringLiteral("/Dora/options")).exists());
    QVERIFY(Users_CreateDir()); // existing folders are fine
    WENDREL_VERIFY_CLEAN(env);

    // A plain file where the account's folder belongs: no options folder can be made.
    Users.push_back(makeUser(QStringLiteral("Emil"), QStringLiteral("pw"), 10));
    AppState.userIndex = 2;
    QVERIFY(writeBytes(AppInfo.usersDir + QStringLiteral("/Emil"), "x"));
    // Failure is reported as a false return plus exactly one non-fatal report naming
    // FRMLogin_Users_CreateDir(), and the program is not ended.
    QVERIFY(!Users_CreateDir());
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(!env.reports.last().fatal);
    QCOMPARE(env.programEnds, 0);
    QVERIFY(env.reports.last().entry.contains(QStringLiteral("FRMLogin_Users_CreateDir()")));
    env.reports.clear();

    // A stored name too long for a folder: one report that names the cause, not fatal.
    Users.push_back(makeUser(QString(300, QLatin1Char('l')), QStringLiteral("pw"), 10));
    AppState.userIndex = 3;
    QVERIFY(!Users_CreateDir());
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(!env.reports.last().fatal);
    QCOMPARE(env.programEnds, 0);
    QVERIFY2(env.reports.last().entry.contains(QStringLiteral("Der Dateiname ist zu lang")),
             qPrintable(env.reports.last().entry));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"

// Mapping of Qt key events to virtual-key codes and the modifier mask.

#include "base/keys.h"

#include <QtTest>

// virtualKeys runs once for each row of virtualKeys_data.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void virtualKeys_data();
    void virtualKeys();
    void modifiers();
};

void TestKeys::virtualKeys_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<uint>("scan");
    QTest::addColumn<int>("vk");
    // Letters and digits give the codes of their uppercase characters, for example 65 for A and 53
    // for 5.
    QTest::addRow("A") << int(Qt::Key_A) << 38u << 65;
    QTest::addRow("Z by layout") << int(Qt::Key_Z) << 29u << 90;
    QTest::addRow("digit 5") << int(Qt::Key_5) << 14u << 53;
    // These rows pass the shifted Qt key and still expect the unshifted key's code: 55 for '7' and
    // 49 for '1'.
    QTest::addRow("Shift+7 is still 7") << int(Qt::Key_Slash) << 16u << 55;
    QTest::addRow("Shift+1 is still 1") << int(Qt::Key_Exclam) << 10u << 49;
    QTest::addRow("AltGr+ß key") << int(Qt::Key_Backslash) << 20u << 219;
    QTest::addRow("acute key") << int(Qt::Key_Dead_Acute) << 21u << 221;
    QTest::addRow("plus key with Shift") << int(Qt::Key_Asterisk) << 35u << 187;
    QTest::addRow("comma") << int(Qt::Key_Comma) << 59u << 188;
    QTest::addRow("period with Shift") << int(Qt::Key_Colon) << 60u << 190;
    // With a scan code of 0, the Qt key alone must yield the code, for example 188 for comma and
    // 48 for the digit 0.
    QTest::addRow("comma without scan code") << int(Qt::Key_Comma) << 0u << 188;
    QTest::addRow("ß without scan code") << int(Qt::Key_ssharp) << 0u << 219;
    QTest::addRow("digit without scan code") << int(Qt::Key_0) << 0u << 48;
    QTest::addRow("Backspace") << int(Qt::Key_Backspace) << 22u << 8;
    QTest::addRow("Tab") << int(Qt::Key_Tab) << 23u << 9;
    // Backtab, which is Shift+Tab, gives the same code 9 as Tab, and the keypad Enter gives the
    // same 13 as Return.
    QTest::addRow("Backtab") << int(Qt::Key_Backtab) << 23u << 9;
    QTest::addRow("Enter") << int(Qt::Key_Return) << 36u << 13;
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << 104u << 13;
    QTest::addRow("Escape") << int(Qt::Key_Escape) << 9u << 27;
    QTest::addRow("Left") << int(Qt::Key_Left) << 113u << 37;
    QTest::addRow("Down") << int(Qt::Key_Down) << 116u << 40;
    QTest::addRow("F1") << int(Qt::Key_F1) << 67u << 112;
    QTest::addRow("F2") << int(Qt::Key_F2) << 68u << 113;
    QTest::addRow("left Windows key") << int(Qt::Key_Super_L) << 133u << 91;
    QTest::addRow("right Windows key") << int(Qt::Key_Super_R) << 134u << 92;
    // A key without a mapping gives 0.
    QTest::addRow("unknown") << int(Qt::Key_LaunchMail) << 0u << 0;
}

void TestKeys::virtualKeys()
{
    QFETCH(int, qtKey);
    QFETCH(uint, scan);
    QFETCH(int, vk);
    QCOMPARE(Keys_VirtualKey(qtKey, scan), vk);
}

void TestKeys::modifiers()
{
    QCOMPARE(Keys_ShiftMask(Qt::NoModifier), 0);
    QCOMPARE(Keys_ShiftMask(Qt::ShiftModifier), 1);
    QCOMPARE(Keys_ShiftMask(Qt::ControlModifier), 2);
    QCOMPARE(Keys_ShiftMask(Qt::AltModifier), 4);
    // Shift, Control and Alt are the bits 1, 2 and 4, and they add up, so all three give 7.
    QCOMPARE(Keys_ShiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    // GroupSwitchModifier counts as Control plus Alt, 2 + 4 = 6, and with Shift it reaches 7.
    QCOMPARE(Keys_ShiftMask(Qt::GroupSwitchModifier), 6);
    QCOMPARE(Keys_ShiftMask(Qt::GroupSwitchModifier | Qt::ShiftModifier), 7);
    // 27, 91 and 92 are the codes the table gives to Escape and the two Windows keys. These are
    // swallowed, while 13 for Enter is passed on.
    QVERIFY(Keys_IsSwallowedByMainWindow(27));
    QVERIFY(Keys_IsSwallowedByMainWindow(91));
    QVERIFY(Keys_IsSwallowedByMainWindow(92));
    QVERIFY(!Keys_IsSwallowedByMainWindow(13));
}

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"

// "Bis:" takes any whole number while it is typed; leaving the field corrects it to the
// nearer limit, and a text that is no number reads as the lower limit.

#include "ui/range_spin_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace zw {
namespace {

struct Typed {
    const char* name;
    QString text;
    int readWhileTyping; // textValue() before the field loses the focus
    int valueAfterLeaving;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const Typed& c, std::ostream* out) {
    *out << c.name;
}

class RangeSpinBoxTest : public ::testing::TestWithParam<Typed> {};

TEST_P(RangeSpinBoxTest, TypedTextReadsAndCorrectsToTheLimits) {
    const Typed& c = GetParam();
    RangeSpinBox spin;
    spin.setRange(32, 255);
    spin.setValue(255);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    spin.setFocus();
    QLineEdit* line = spin.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, c.text);
    EXPECT_EQ(line->text(), c.text) << "every whole number may be typed";
    EXPECT_EQ(spin.textValue(), c.readWhileTyping);

    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&spin, &leave);
    EXPECT_EQ(spin.value(), c.valueAfterLeaving);
    EXPECT_EQ(spin.text(), QString::number(c.valueAfterLeaving));
}

INSTANTIATE_TEST_SUITE_P(Texts, RangeSpinBoxTest,
                         ::testing::Values(Typed{"inside", QStringLiteral("100"), 100, 100},
                                           Typed{"lowerLimit", QStringLiteral("32"), 32, 32},
                                           Typed{"above", QStringLiteral("300"), 255, 255},
                                           Typed{"below", QStringLiteral("5"), 32, 32},
                                           Typed{"empty", QString(), 32, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangeSpinBoxLetters, ALetterIsNotTaken) {
    RangeSpinBox spin;
    spin.setRange(32, 255);
    spin.setValue(100);
    QLineEdit* line = spin.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->end(false);
    QTest::keyClick(line, Qt::Key_A);
    EXPECT_EQ(line->text(), QStringLiteral("100"));
}

} // namespace
} // namespace zw

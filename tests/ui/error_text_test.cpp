// The window tells a user's error from a fault of the program.

#include "capture/rasteriser.h"
#include "font/bascom_font.h"
#include "ui/error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zw {
namespace {

TEST(ErrorText, AUserErrorIsShownAsItIsAndAnythingElseAsAFaultToReport) {
    EXPECT_EQ(ErrorText(CaptureError("Die Schrift fehlt.")), QStringLiteral("Die Schrift fehlt."));
    EXPECT_EQ(ErrorText(FontTextError(3, "Die Zeile hat 1 Wert statt 2.")),
              QStringLiteral("Die Zeile hat 1 Wert statt 2."));
    const QString fault = ErrorText(std::out_of_range("column 40 lies outside a grid of 20"));
    EXPECT_TRUE(fault.startsWith(QStringLiteral("Interner Fehler des Programms")))
        << fault.toStdString();
    EXPECT_TRUE(fault.endsWith(QStringLiteral("column 40 lies outside a grid of 20")));
}

// The engine quotes names "so", as the command line prints them; the window „so“.
TEST(ErrorText, AnEnginesQuotesAreTheWindowsQuotes) {
    EXPECT_EQ(ErrorText(UserError("Die Datei \"/tmp/a b.font\" fehlt; \"x\" auch.")),
              QStringLiteral("Die Datei „/tmp/a b.font“ fehlt; „x“ auch."));
    EXPECT_EQ(WindowQuotes(QStringLiteral("schon „so“")), QStringLiteral("schon „so“"));
}

} // namespace
} // namespace zw

#pragma once
// A test's BDF fonts written in each bitmap format FreeType reads: BDF itself, PCF
// and gzip'd PCF (one strike a file, by bdftopcf), and OpenType bitmap (every strike
// in one file, by fonttosfnt) - both tools of Debian's xfonts-utils.

#include "support/bdf_font.h"
#include "support/run_tool.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

enum class BitmapFormat { Bdf, Pcf, PcfGz, Otb };

struct BitmapFormatName {
    BitmapFormat format;
    const char* extension;
};

inline constexpr BitmapFormatName kBitmapFormats[] = {{BitmapFormat::Bdf, ".bdf"},
                                                      {BitmapFormat::Pcf, ".pcf"},
                                                      {BitmapFormat::PcfGz, ".pcf.gz"},
                                                      {BitmapFormat::Otb, ".otb"}};

// Writes the strikes (one font each, of one family) as `stem` plus the format's
// extension: the files it made, one a strike or (OpenType) one for all.
inline std::vector<std::string>
WriteBitmapFont(const std::string& stem, const std::vector<BdfFont>& strikes, BitmapFormat format) {
    std::vector<std::string> bdfs;
    for (const BdfFont& strike : strikes) {
        const std::string bdf = stem + "-" + std::to_string(strike.pixelSize) + ".bdf";
        WriteBdf(bdf, strike);
        bdfs.push_back(bdf);
    }
    if (format == BitmapFormat::Bdf) {
        return bdfs;
    }
    if (format == BitmapFormat::Otb) {
        std::vector<std::string> argv = {ZW_FONTTOSFNT, "-o", stem + ".otb"};
        argv.insert(argv.end(), bdfs.begin(), bdfs.end());
        RunTool(argv);
        return {stem + ".otb"};
    }
    std::vector<std::string> files;
    for (const std::string& bdf : bdfs) {
        const std::string pcf = bdf.substr(0, bdf.size() - 4) + ".pcf";
        RunTool({ZW_BDFTOPCF, "-o", pcf, bdf});
        if (format == BitmapFormat::PcfGz) {
            RunTool({ZW_GZIP, "-n", "-f", pcf});
            files.push_back(pcf + ".gz");
        } else {
            files.push_back(pcf);
        }
    }
    return files;
}

} // namespace zw::testing

#include "capture/freetype_reason.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace zw {

namespace {

// The errors a damaged or unusual font file gives (fterrdef.h lists them all); those of
// FreeType's own handles and modules come from a fault of the program, not of the file.
const char* Reason(int error) {
    switch (error) {
    case FT_Err_Cannot_Open_Resource:
    case FT_Err_Cannot_Open_Stream:
        return "die Datei lässt sich nicht öffnen";
    case FT_Err_Unknown_File_Format:
        return "ein unbekanntes Schriftformat";
    case FT_Err_Invalid_File_Format:
        return "die Datei ist fehlerhaft";
    case FT_Err_Invalid_Argument:
        return "eine ungültige Angabe, etwa eine Schrift, die die Datei nicht enthält";
    case FT_Err_Unimplemented_Feature:
        return "die Schrift nutzt etwas, das die Schriftbibliothek nicht kennt";
    case FT_Err_Invalid_Table:
        return "eine Tabelle der Schrift ist beschädigt";
    case FT_Err_Invalid_Offset:
        return "ein Verweis in einer Tabelle der Schrift ist beschädigt";
    case FT_Err_Array_Too_Large:
        return "eine Tabelle der Schrift verlangt unmöglich viel Speicher";
    case FT_Err_Invalid_Glyph_Index:
        return "eine ungültige Glyphennummer";
    case FT_Err_Invalid_Character_Code:
        return "ein ungültiger Zeichencode";
    case FT_Err_Invalid_Glyph_Format:
    case FT_Err_Cannot_Render_Glyph:
        return "ein Glyphenformat, das sich nicht zeichnen lässt";
    case FT_Err_Invalid_Outline:
        return "der Umriss einer Glyphe ist ungültig";
    case FT_Err_Invalid_Composite:
        return "eine zusammengesetzte Glyphe ist ungültig";
    case FT_Err_Invalid_Pixel_Size:
    case FT_Err_Invalid_PPem:
        return "eine ungültige Pixelgröße";
    case FT_Err_Out_Of_Memory:
        return "nicht genug Arbeitsspeicher";
    case FT_Err_Invalid_Stream_Seek:
    case FT_Err_Invalid_Stream_Skip:
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Operation:
    case FT_Err_Invalid_Frame_Operation:
    case FT_Err_Nested_Frame_Access:
    case FT_Err_Invalid_Frame_Read:
        return "Daten der Schrift reichen über das Dateiende hinaus";
    case FT_Err_Raster_Overflow:
    case FT_Err_Glyph_Too_Big:
        return "eine Glyphe ist zu groß zum Zeichnen";
    case FT_Err_Invalid_Opcode:
    case FT_Err_Too_Few_Arguments:
    case FT_Err_Stack_Overflow:
    case FT_Err_Code_Overflow:
    case FT_Err_Bad_Argument:
    case FT_Err_Divide_By_Zero:
    case FT_Err_Invalid_Reference:
    case FT_Err_Debug_OpCode:
    case FT_Err_ENDF_In_Exec_Stream:
    case FT_Err_Nested_DEFS:
    case FT_Err_Invalid_CodeRange:
    case FT_Err_Execution_Too_Long:
    case FT_Err_Too_Many_Function_Defs:
    case FT_Err_Too_Many_Instruction_Defs:
    case FT_Err_DEF_In_Glyf_Bytecode:
    case FT_Err_Syntax_Error:
    case FT_Err_Stack_Underflow:
        return "die Hinting-Anweisungen der Schrift sind fehlerhaft";
    case FT_Err_Table_Missing:
        return "eine nötige Tabelle der Schrift fehlt";
    case FT_Err_Horiz_Header_Missing:
        return "die Tabelle „hhea“ (horizontale Maße) fehlt";
    case FT_Err_Locations_Missing:
        return "die Tabelle „loca“ (wo die Glyphen stehen) fehlt";
    case FT_Err_Name_Table_Missing:
        return "die Tabelle „name“ fehlt";
    case FT_Err_CMap_Table_Missing:
        return "die Tabelle „cmap“ (Zeichen zu Glyphen) fehlt";
    case FT_Err_Hmtx_Table_Missing:
        return "die Tabelle „hmtx“ (Breiten der Glyphen) fehlt";
    case FT_Err_Post_Table_Missing:
        return "die Tabelle „post“ fehlt";
    case FT_Err_Invalid_Horiz_Metrics:
    case FT_Err_Invalid_Vert_Metrics:
        return "die Maße der Glyphen sind ungültig";
    case FT_Err_Invalid_CharMap_Format:
        return "die Tabelle „cmap“ (Zeichen zu Glyphen) hat ein ungültiges Format";
    case FT_Err_Invalid_Post_Table_Format:
    case FT_Err_Invalid_Post_Table:
        return "die Tabelle „post“ ist ungültig";
    case FT_Err_Missing_Bitmap:
        return "einer Größe der Schrift fehlt die Bitmap einer Glyphe";
    case FT_Err_Missing_Startfont_Field:
        return "die Zeile „STARTFONT“ fehlt";
    case FT_Err_Missing_Font_Field:
        return "die Zeile „FONT“ fehlt";
    case FT_Err_Missing_Size_Field:
        return "die Zeile „SIZE“ fehlt";
    case FT_Err_Missing_Fontboundingbox_Field:
        return "die Zeile „FONTBOUNDINGBOX“ fehlt";
    case FT_Err_Missing_Chars_Field:
        return "die Zeile „CHARS“ fehlt";
    case FT_Err_Missing_Startchar_Field:
        return "eine Zeile „STARTCHAR“ fehlt";
    case FT_Err_Missing_Encoding_Field:
        return "eine Zeile „ENCODING“ fehlt";
    case FT_Err_Missing_Bbx_Field:
        return "eine Zeile „BBX“ fehlt";
    case FT_Err_Bbx_Too_Big:
        return "der Rahmen („BBX“) einer Glyphe ist zu groß";
    case FT_Err_Corrupted_Font_Header:
        return "der Kopf der Schrift ist beschädigt oder unvollständig";
    case FT_Err_Corrupted_Font_Glyphs:
        return "die Glyphen der Schrift sind beschädigt oder unvollständig";
    default:
        return nullptr;
    }
}

} // namespace

std::string FreeTypeReason(int error) {
    const int code = FT_ERROR_BASE(error);
    const char* reason = Reason(code);
    return std::string(reason != nullptr ? reason : "ein unerwarteter Fehler") + " (Fehler " +
           std::to_string(code) + " der Schriftbibliothek)";
}

} // namespace zw

/*
 * Holds fixed wording as compile-time views, which need no allocation or start-up work. Some are
 * whole texts; others are pieces completed at run time with a number or a name, so their leading
 * and trailing spaces are part of the result.
 */
#pragma once
// The graph window's own texts and its dialogs' texts.

#include <string_view>

namespace numora::conversion {

inline constexpr std::string_view kCategoryNil = "Category = NIL";
inline constexpr std::string_view kCategoryPrefix = "Category = ";
inline constexpr std::string_view kPathNumberCaption = "Insert path numer";
inline constexpr std::string_view kPleaseEnterUnits = "Please enter units";
inline constexpr std::string_view kNumberBetween = "THE NUMBER MUST BE BETWEEN 1 AND ";
inline constexpr std::string_view kShortestPathCaption = "SHORTEST PATH";
inline constexpr std::string_view kMaximalFlowCaption = "MAXIMAL FLOW";
inline constexpr std::string_view kGraphHelp = "Click on vertex for moving it. Click on E1,E2,... for Units links";
inline constexpr std::string_view kMemoryPrefix = "Total allocated memory= ";
inline constexpr std::string_view kMemorySuffix = " bytes";
// The ampersand marks P as the keyboard mnemonic in Qt.
inline constexpr std::string_view kPathMenu = "&Path";
// `ArcStatusLine` puts this between two unit names, hence the space on both sides.
inline constexpr std::string_view kUnitsLink = " ---> ";
inline constexpr std::string_view kArcCountLimit = "ARC COUNT MUST BE <= ";
inline constexpr std::string_view kVertexCountLimit = "VERTEX COUNT MUST BE <= ";
inline constexpr std::string_view kBeginVertex = "Begin vertex";
inline constexpr std::string_view kEndVertex = "End vertex";
inline constexpr std::string_view kPathLabel = "Path #";
// A path number that is not an integer: "'" + text + this.
inline constexpr std::string_view kNotAnInteger = "' is not a valid integer value";
// Qt's file dialogs take the pattern in the parentheses as the filter.
inline constexpr std::string_view kBitmapFilter = "Bitmap File (*.bmp)";

}  // namespace numora::conversion

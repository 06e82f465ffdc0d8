/*
 * Holds the loader's fixed texts: prompts, labels, file names, download paths and message
 * templates. Templates carry %1, %2 and so on, which the code fills by number with QString::arg,
 * so a reworded text must keep each number's meaning. The document reader fills its templates with
 * element names, attribute names and line numbers taken from the XML.
 */
#pragma once
// The rate loader's own texts, byte for byte, in one place.

namespace numora::loader::messages {

inline constexpr const char* kOpenAccessFirst = "Please open Access file with exchange datas";
inline constexpr const char* kOpenFirebirdFirst = "Please open Firebird file with exchange datas";
inline constexpr const char* kConnectionError = "Connection error";
// Also the reader's error for a document that is complete and well-formed but has no day list.
inline constexpr const char* kBadFileFormat = "Bad file format!!!";
inline constexpr const char* kUnknownCurrency = "Unknown Currency: ";
inline constexpr const char* kAreYouSure = "ARE YOU SURE ?";
inline constexpr const char* kAreYouSureToLoadXml = "ARE YOU SURE TO LOAD XML FILE?";
inline constexpr const char* kOpenAccessFile = "OpenAccessFile: ";
inline constexpr const char* kOpenFirebirdFile = "OpenFirebirdFile -> ";
// Label and pattern are separated by a bar, and the text ends with one.
inline constexpr const char* kAccessFilter = "Access files (*.mdb)|*.mdb|";
inline constexpr const char* kFirebirdFilter = "Firebird files (*.fdb)|*.fdb|";
inline constexpr const char* kXmlFilter = "XML files (*.xml)|*.xml|";

// Lines of the "Date:" box.
inline constexpr const char* kLogBank = "European Central Bank";
// This label and the ones from kLogNumCode to kLogValue end in a space, so a value can follow
// directly.
inline constexpr const char* kLogDate = "Date: ";
inline constexpr const char* kLogReference = "1 EURO reference";
inline constexpr const char* kLogSeparator = "------------------------------------";
inline constexpr const char* kLogNumCode = "NumCode: ";
inline constexpr const char* kLogCharCode = "CharCode: ";
inline constexpr const char* kLogName = "Name: ";
inline constexpr const char* kLogNominal = "Nominal: ";
inline constexpr const char* kLogValue = "Value: ";

inline constexpr const char* kDailyFileName = "daily.xml";
// The document paths begin with a slash, so they can follow a host name directly.
inline constexpr const char* kFeedPath = "/stats/eurofxref/eurofxref-daily.xml";
inline constexpr const char* kDays90Path = "/stats/eurofxref/eurofxref-hist-90d.xml";
inline constexpr const char* kHistoryPath = "/stats/eurofxref/eurofxref-hist.xml";
inline constexpr const char* kDays90FileName = "days-90.xml";
inline constexpr const char* kHistoryFileName = "history.xml";
// Used when the settings give no address for a document. It is read as Latin-1, so keep it ASCII.
inline constexpr const char* kDefaultFeedHost = "www.ecb.europa.eu";
inline constexpr const char* kVersionInfo = "Version Info = Zelfin v1.0.7";
inline constexpr const char* kLoadManuallyFrom = "Load XML file manually from ";

// Our own: where the original wrote silently, lost data or froze.
inline constexpr const char* kAccessReadOnly =
    "Access files are read only here: copy the Access database into a Firebird one with "
    "Options > Access->Firebird, then load the rates into the Firebird file";
// The reader stops at a DTD as soon as it meets one, and the load then keeps nothing.
inline constexpr const char* kDtdRefused = "The document declares a DTD, which is not accepted";
inline constexpr const char* kTooLarge = "The answer is larger than %1 MiB: download stopped";
inline constexpr const char* kTimedOut = "The download took longer than %1 seconds: stopped";
inline constexpr const char* kCancelled = "Download cancelled";
// The next three texts begin with a comma so that they can be appended to this one.
inline constexpr const char* kStoredCounts = "stored %1, already stored %2";
inline constexpr const char* kConflictCount = ", differing from the document %1";
inline constexpr const char* kReplacedCount = ", replaced %1";
inline constexpr const char* kRefusedDaysCount = ", days not stored %1";
// Added by DocumentLoad::Finish before it commits, so it goes with days that are really kept.
inline constexpr const char* kStopped = "Stopped: the days stored so far are kept";
inline constexpr const char* kProgress = "%1 days, %2 rows";
inline constexpr const char* kCopyProgress = "%1 of %2 rows";
inline constexpr const char* kCopyStopped = "Stopped: the rows copied so far are kept";

// A day is stored whole or not at all; each reason names what was written.
inline constexpr const char* kDayNotStored = "Day %1 not stored: %2";
// Stands in for the day when its time text is empty, giving "Day without a date not stored: ...".
inline constexpr const char* kWithoutDate = "without a date";
inline constexpr const char* kNoTime = "it has no \"time\" (line %1)";
inline constexpr const char* kBadDate = "\"%1\" is not a real date written year-month-day";
inline constexpr const char* kMissingAttribute = "a currency lacks its \"currency\" or \"rate\" (line %1)";
// %1 is the name looked for, not the spelling in the document: "Rate" beside "rate" is reported as
// two named "rate".
inline constexpr const char* kTwoAttributes = "two attributes named \"%1\" (line %2)";
// Here %1 is the name as the document has it, prefix included, such as "z:rate".
inline constexpr const char* kPrefixedAttribute = "the attribute \"%1\" has a namespace prefix (line %2)";
inline constexpr const char* kElementInDay = "<%1> where a currency belongs (line %2)";
inline constexpr const char* kElementInCurrency = "<%1> inside a currency (line %2)";
inline constexpr const char* kTextInDay = "text where a currency belongs (line %1)";
// Two adjacent literals form one text, so the space at the end of the first is needed.
inline constexpr const char* kBadRate =
    "the rate of %1, \"%2\", is not a positive decimal number with \".\" that the database holds exactly";
inline constexpr const char* kTwoRates = "%1 twice, with the rates %2 and %3";
inline constexpr const char* kInsertRefused = "The database refused the rate of %1 on %2, the day was rolled back: %3";

// Parts of a document left unread.
inline constexpr const char* kSecondDayList = "A second day list (line %1) was not read";
inline constexpr const char* kElementInDayList = "<%1> in the day list (line %2) was not read";
inline constexpr const char* kTextInDayList = "Text in the day list (line %1) was not read";
// %1 is the outer element that was skipped, not the direct parent of the Cube, and %2 is the line
// of the Cube.
inline constexpr const char* kCubeElsewhere = "A Cube inside <%1> (line %2) was not read";

// A stored rate the document contradicts: the bank publishes corrections.
inline constexpr const char* kConflict = "%1 %2: stored %3, document says %4";
inline constexpr const char* kReplaced = "%1 %2: stored %3, replaced by %4";

}  // namespace numora::loader::messages

#pragma once
// The rate loader's own texts, byte for byte, in one place.

namespace numora::loader::messages {

inline constexpr const char* kOpenAccessFirst = "Please open Access file with exchange datas";
inline constexpr const char* kOpenFirebirdFirst = "Please open Firebird file with exchange datas";
inline constexpr const char* kConnectionError = "Connection error";
inline constexpr const char* kBadFileFormat = "Bad file format!!!";
inline constexpr const char* kUnknownCurrency = "Unknown Currency: ";
inline constexpr const char* kAreYouSure = "ARE YOU SURE ?";
inline constexpr const char* kAreYouSureToLoadXml = "ARE YOU SURE TO LOAD XML FILE?";
inline constexpr const char* kOpenAccessFile = "OpenAccessFile: ";
inline constexpr const char* kOpenFirebirdFile = "OpenFirebirdFile -> ";
inline constexpr const char* kAccessFilter = "Access files (*.mdb)|*.mdb|";
inline constexpr const char* kFirebirdFilter = "Firebird files (*.fdb)|*.fdb|";
inline constexpr const char* kXmlFilter = "XML files (*.xml)|*.xml|";

// Lines of the "Date:" box.
inline constexpr const char* kLogBank = "European Central Bank";
inline constexpr const char* kLogDate = "Date: ";
inline constexpr const char* kLogReference = "1 EURO reference";
inline constexpr const char* kLogSeparator = "------------------------------------";
inline constexpr const char* kLogNumCode = "NumCode: ";
inline constexpr const char* kLogCharCode = "CharCode: ";
inline constexpr const char* kLogName = "Name: ";
inline constexpr const char* kLogNominal = "Nominal: ";
inline constexpr const char* kLogValue = "Value: ";

inline constexpr const char* kDailyFileName = "daily.xml";
inline constexpr const char* kFeedPath = "/stats/eurofxref/eurofxref-daily.xml";
inline constexpr const char* kDefaultFeedHost = "www.ecb.europa.eu";
inline constexpr const char* kVersionInfo = "Version Info = Zelfin v1.0.7";
inline constexpr const char* kLoadManuallyFrom = "Load XML file manually from ";

// Our own: where the original wrote silently, lost data or froze.
inline constexpr const char* kAccessReadOnly =
    "Access files are read only here: copy the Access database into a Firebird one with "
    "Options > Access->Firebird, then load the rates into the Firebird file";
inline constexpr const char* kMissingAttribute = "A currency of %1 lacks its \"currency\" or \"rate\": skipped";
inline constexpr const char* kBadRate = "Incorrect rate of %1 on %2: \"%3\" (a positive decimal number with \".\" is expected): skipped";
inline constexpr const char* kBadDate = "Incorrect date in the document: \"%1\" (a real date written year-month-day is expected): day skipped";
inline constexpr const char* kInsertRefused = "The database refused the rate of %1 on %2, the day was rolled back: %3";
inline constexpr const char* kDtdRefused = "The document declares a DTD, which is not accepted";
inline constexpr const char* kTooLarge = "The answer is larger than 1 MiB: download stopped";
inline constexpr const char* kTimedOut = "The download took longer than %1 seconds: stopped";
inline constexpr const char* kCancelled = "Download cancelled";
inline constexpr const char* kStoredCounts = "stored %1, already stored %2";

}  // namespace numora::loader::messages

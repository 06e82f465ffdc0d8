#pragma once
// The exchange windows' own texts, byte for byte, in one place.

namespace numora::exchange::messages {

inline constexpr const char* kOpenAccessFirst = "Please open Access file with exchange datas";
inline constexpr const char* kOpenFirebirdFirst = "Please open Firebird/Access file with exchange datas";
inline constexpr const char* kIncorrectCurrencyType = "Currency: incorrect currency type";
inline constexpr const char* kIncorrectDateType = "Exchange date: incorrect date type";
inline constexpr const char* kIncorrectRate = "Exchange: incorrect rate!";
// Our own: a conversion whose result the currency type cannot hold.
inline constexpr const char* kResultOutOfRange = "Exchange: the result is beyond the currency range";
inline constexpr const char* kNoExchange = "No exchange";
inline constexpr const char* kError = "ERROR";
inline constexpr const char* kAreYouSure = "ARE YOU SURE ?";
inline constexpr const char* kOpenAccessFile = "OpenAccessFile -> ";
inline constexpr const char* kOpenFirebirdFile = "OpenFirebirdFile -> ";
inline constexpr const char* kCalculateFailed = "Button1Click -> ";
inline constexpr const char* kIncorrectDateTimeParameter = "Incorrect DateTime type for the parameter ";

// Prefixes of the reporter and the group captions.
inline constexpr const char* kCurrencyPrefix = "Currency: ";
inline constexpr const char* kExchangeDatePrefix = "Exchange date: ";
inline constexpr const char* kCurrencyCaption = "Currency:";
inline constexpr const char* kResultsCaption = "Results:";

// Text of a rate line and of the history entry list.
inline constexpr const char* kAccessFilter = "Access files (*.mdb)|*.mdb|Firebird files (*.fdb)|*.fdb";
inline constexpr const char* kFirebirdFilter = "Access files (*.mdb)|*.mdb|Firebird files (*.FDB)|*.FDB";
inline constexpr const char* kFirebirdOnlyFilter = "Firebird files (*.FDB)|*.FDB";

}  // namespace numora::exchange::messages

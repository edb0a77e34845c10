#pragma once

#include <cstdint>

namespace zu {

// The numbers of the library's diagnostics, which are also the numbers of their texts in the
// catalogue (locale/en_US.msg). A driver posts its own numbers as Message{n}.
enum class Message : uint16_t {
  None = 0,

  // Tracing
  UnknownTraceMode = 153,

  // Files and libraries
  FileNotDeleted = 1502,
  SystemOutOfMemory = 1503,
  DirectoryNotEntered = 1504,
  DiskFull = 1506,
  BadFileDescriptor = 1507,
  AccessDenied = 1508,
  FileNotFound = 1509,
  FileLocked = 1512,
  NoLocksLeft = 1514,
  NotPermitted = 1519,
  FileExists = 1520,
  LockWouldDeadlock = 1521,
  SharedLibraryError = 1523,
  FileNameTooLong = 1524,

  // Text, numbers and storage
  TokenTooLong = 2700,
  NumberOutOfRange = 2701,
  NotANumber = 2702,
  UnterminatedToken = 2703,
  SyntaxError = 2704,
  SyntaxErrorIn = 2705,
  RepeatedKey = 2706,
  KeyAndSynonym = 2707,
  InvalidHexDigit = 2708,
  SortTooDeep = 2709,
  TooManySortKeys = 2710,
  NoSuchSortKey = 2711,
  InvalidRecordLength = 2712,
  SortFull = 2713,
  SortDamaged = 2714,
  BorrowedBufferFull = 2716,
  IniFileNotOpen = 2717,
  UnwritableSetting = 2718,
  NotASavedQuery = 2720,
  FileNotReplaced = 2721,
  UnwritableQueryText = 2722,
  TemporaryStoreFull = 2726,
  ReadBeyondEnd = 2727,
  TreeEntryTooLarge = 2728,
  TreeWithoutMarkers = 2729,
  NoCurrentEntry = 2730,
  KeyExists = 2731,
  NoPositionLeft = 2732,
  LibraryNotLoaded = 2733,
  EntryPointNotFound = 2734,

  // Code pages
  DataTruncated = 2735,
  CharacterSubstituted = 2736,
  ConversionFailed = 2737,
  InvalidConversionTable = 2738,
  CodePageNotAvailable = 2739,

  // Kerberos
  GssInputUnreadable = 2740,
  GssOutputUnwritable = 2741,
  GssArgumentMalformed = 2742,
  GssBadMechanism = 2743,
  GssBadName = 2744,
  GssBadNameType = 2745,
  GssBadBindings = 2746,
  GssBadStatus = 2747,
  GssBadSignature = 2748,
  GssNoCredentials = 2749,
  GssNoContext = 2750,
  GssDefectiveToken = 2751,
  GssDefectiveCredential = 2752,
  GssCredentialsExpired = 2753,
  GssContextExpired = 2754,
  GssFailure = 2755,
  GssBadProtection = 2756,
  GssUnauthorized = 2757,
  GssUnavailable = 2758,
  GssDuplicateElement = 2759,
  GssNotMechanismName = 2760,
  GssCallingError = 2761,
  GssRoutineError = 2762,
  KerberosError = 2763,
  GssMinorStatus = 2764,
  SecurityTokenTooLong = 2766,
  NoServicePrincipalName = 2767,
  CacheUnreadable = 2794,
  ServiceNotInCache = 2795,
  CacheTruncated = 2796,
  CacheKeyLength = 2797,
  CacheValueTooLong = 2798,
  NotACredentialCache = 2799,
  CacheOwnerComponents = 2800,
  CachePrincipalComponents = 2801,
  CachePrincipalMismatch = 2802,
  ServiceKeyType = 2803,
  TicketGrantingKeyType = 2804,
  TicketRenewable = 2805,

  // Configuration, secrets and threads
  UnsupportedXmlEncoding = 2806,
  SecureValueUnreadable = 2807,
  ValueNotSecure = 2808,
  SecretHolderMisused = 2809,
  ThreadNotCreated = 2810,
  TooManyThreads = 2811,
  ThreadSystemError = 2812,

  // NTLM
  NtlmMessageTooShort = 2813,
  NtlmWorkstationMissing = 2815,
  NtlmNotAChallenge = 2820,
  NtlmUnknownAttribute = 2821,
  NtlmKeyExchangeMissing = 2824,
  NtlmStrongKeysMissing = 2825,
  NtlmLanManagerRefused = 2826,
  NtlmIdentifyRefused = 2827,
  NtlmSessionSecurityMissing = 2828,
  NtlmAnonymousRefused = 2829,
  NtlmDomainMissing = 2832,
  NtlmUserMissing = 2833,
  NtlmPasswordMissing = 2834,
  NtlmSingleHostRefused = 2835,
  NtlmFieldTooLong = 2836,

  // Ciphers
  CipherNotReady = 2840,
  CryptoCallFailed = 2841,

  // Big integers
  DivisionByZero = 2850,
  HugeIntegerOutOfRange = 2851,
  HugeIntegerTooLong = 2852,

  // Network and TLS
  NetworkError = 7500,
  NetworkTimedOut = 7501,
  ConnectionLost = 7503,
  NoPeer = 7504,
  ConnectFailed = 7505,
  NoHostOrPort = 7508,
  ConnectTimedOut = 7513,
  CertificateRefused = 7528,
  HandshakeTimedOut = 7529,
  TlsLibraryNotLoaded = 7530,
  TlsProtocolUnavailable = 7531,
  TrustStoreUnusable = 7532,
  TlsTransferFailed = 7533,
  IssuerNotFound = 7534,
  RevocationListNotFound = 7535,
  CertificateSignatureUnreadable = 7536,
  RevocationListSignatureUnreadable = 7537,
  IssuerKeyUnreadable = 7538,
  CertificateSignatureWrong = 7539,
  RevocationListSignatureWrong = 7540,
  CertificateNotYetValid = 7541,
  CertificateExpired = 7542,
  RevocationListNotYetValid = 7543,
  RevocationListExpired = 7544,
  CertificateStartMalformed = 7545,
  CertificateEndMalformed = 7546,
  LastUpdateMalformed = 7547,
  NextUpdateMalformed = 7548,
  VerificationOutOfMemory = 7549,
  CertificateSelfSigned = 7550,
  RootNotTrusted = 7551,
  IssuerNotTrusted = 7552,
  LeafSignatureUnverified = 7553,
  ChainTooLong = 7554,
  CertificateRevoked = 7555,
  IssuerNotAnAuthority = 7556,
  PathLengthExceeded = 7557,
  CertificatePurposeWrong = 7558,
  RootNotTrustedForPurpose = 7559,
  RootRejectedForPurpose = 7560,
  IssuerNameMismatch = 7561,
  IssuerKeyIdMismatch = 7562,
  IssuerSerialMismatch = 7563,
  IssuerMayNotSign = 7564,
  CertificateRefusedByApplication = 7565,
  KeyStoreUnusable = 7566,
  HostNameMismatch = 7568,
  CipherListRefused = 7569,
  HandshakeFailed = 7570,
  SeedFileNotFound = 7571,

  // Not a diagnostic: the texts of the Kerberos errors 1 to 239 have the numbers from here on.
  FirstKerberosText = 7601,

  // Operating system
  AcceleratorMarker = 21800,
  SystemError = 30041,
  FileNotRenamed = 30042,
  TooManyOpenFiles = 30045,
  ReadOnlyFileSystem = 30049,
  SystemErrorDetail = 30050,
  NoStream = 30051,
  UserNameUnknown = 30052,
  OutOfMemory = 30190,
};

// A SQLSTATE, by the catalogue number of its five characters.
enum class SqlState : uint16_t {
  None = 0,                    // reads as HY000
  GeneralWarning = 2,          // 01000
  RightTruncation = 4,         // 01004
  UnableToConnect = 21,        // 08001
  LinkFailure = 27,            // 08S01
  InvalidCharacterValue = 41,  // 22018
  InvalidAuthorization = 46,   // 28000
  GeneralError = 60,           // HY000
  TimeoutExpired = 103,        // HYT00
};

}  // namespace zu

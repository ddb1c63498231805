#pragma once
// Names of the per-language entries of the string table (StringTable.cpp): entry
// language base + TextId. Callers say which text they show, never its number.

namespace nv::resources {

enum class TextId : int {
    AboutButton = 1,
    SpeechOutputPage = 2,
    MiscellaneousPage = 3,
    TestSettingsLink = 4,
    PathFrame = 5,
    AgentPathLabel = 6,
    BrowseButton = 7,
    SelectedAgentLabel = 8,
    SelectAgentButton = 9,
    AgentPageHelp = 10,
    VoiceFrame = 11,
    SpeechDriverLabel = 12,
    LanguageLabel = 13,
    VoiceLabel = 14,
    VoiceSettingsFrame = 15,
    VolumeLabel = 16,
    PitchLabel = 17,
    SpeedLabel = 18,
    SpeechPageHelp = 19,
    LoadingSpeechDrivers = 20,
    PleaseSelect = 21, // "Please select " + AnAgent/AVoice + ExclamationMark
    AnAgent = 22,
    AVoice = 23,
    ExclamationMark = 24,
    RepeatFrame = 25,
    RepeatByDefaultLabel = 26,
    TimesLabel = 27,
    BracketsFrame = 28,
    ReadBracketsLabel = 29,
    WrapperInfoHint = 30,
    WrapperInfoButton = 31,
    LoadingAgents = 32,
    SystemInfoUnavailable = 33,
    SystemInfoButton = 34,
    UsedByWrapper = 35,
    OldSettingsImported = 36,
    ChooseAgentFolderTitle = 37,
    NoAgentFilesInFolder = 38,
    EnterAgentPath = 39,
    MiscellaneousPageHelp = 40,
    TestTextFrame = 41,
    TestTextLabel = 42,
    DefaultTestText = 43,
    HelpFileMissing = 44,
    NoAgent = 45,
    HelpButton = 46,
    StopCaption = 47,
    MissingPrefix = 48, // "No " + the missing thing + MissingSuffix
    MissingAgentFile = 49,
    MissingSpeed = 50,
    MissingPitch = 51,
    MissingVolume = 52,
    MissingSuffix = 53,
    WrapperInfoTitle = 54,
    MissingRepeat = 55,
    MissingBrackets = 56,
    MissingModeId = 57,
    OptionsTitle = 58,
    CancelButton = 59,
    OldSettingsNotImported = 60,
    SettingsNotSaved = 61,
    StoredSettingNotANumber = 62, // %1 setting, %2 stored text, %3 reason
    ResetSettingQuestion = 63,
    TypeMismatch = 64,
    Overflow = 65,
    CharacterNotLoaded = 66, // %1 file
    SettingNotWritten = 67,  // %1 setting, %2 file, %3 reason
    AccessDenied = 68,
    FileDamagedOrUnwritable = 69,
    NothingToWrite = 70,
    NoFileNameGiven = 71,
    UnknownAudioFormat = 72, // %1 the format asked for, %2 those written
    FormatNotInName = 73,    // %1 file, %2 the formats written
    ModeNotInstalled = 74,   // %1 TTS mode id
    NoVoiceInstalled = 75,
    VoiceCannotWriteFiles = 76, // %1 product, %2 speaker
    ExportCancelled = 77,       // %1 file
    SpeechNotWritten = 78,      // %1 reason
    CannotWriteFile = 79,       // %1 file, %2 one of the next: a sentence of its own
    PermissionDenied = 80,
    NoSpaceLeft = 81,
    ReadOnlyFileSystem = 82,
    NoSuchFolder = 83,
    QuotaExceeded = 84,
    ItIsAFolder = 85,
};

} // namespace nv::resources

#pragma once
// Resource paths of the interface art the scene builders use.

namespace scenes::art {

inline constexpr const char* kHubBackground = "UI/Backgrounds/Hub";
inline constexpr const char* kCover = "UI/Hub/Cover";
inline constexpr const char* kTitle = "UI/Hub/Title";
inline constexpr const char* kLevel[9] = {"",
                                         "UI/Hub/LevelMakeup",
                                         "UI/Hub/LevelBride",
                                         "UI/Hub/LevelGroom",
                                         "UI/Hub/LevelBridesmaid",
                                         "UI/Hub/LevelNails",
                                         "UI/Hub/LevelRing",
                                         "UI/Hub/LevelPhotoroom",
                                         "UI/Hub/LevelAlbum"};
inline constexpr const char* kBackground[9] = {"UI/Backgrounds/Hub",      "UI/Backgrounds/Makeup",
                                              "UI/Backgrounds/DressingRoom", "UI/Backgrounds/DressingRoom",
                                              "UI/Backgrounds/DressingRoom", "UI/Backgrounds/NailSalon",
                                              "UI/Backgrounds/Jeweller",  "UI/Backgrounds/PhotoStudio",
                                              "UI/Backgrounds/Album"};
inline constexpr const char* kPlay = "UI/Buttons/Play";
inline constexpr const char* kSettings = "UI/Buttons/Settings";
inline constexpr const char* kMoreApps = "UI/Buttons/MoreApps";
inline constexpr const char* kRate = "UI/Buttons/Rate";
inline constexpr const char* kPrivacy = "UI/Buttons/Privacy";
inline constexpr const char* kDone = "UI/Buttons/Done";
inline constexpr const char* kSnapShot = "UI/Buttons/SnapShot";
inline constexpr const char* kReset = "UI/Buttons/Reset";
inline constexpr const char* kShuffle = "UI/Buttons/Shuffle";
inline constexpr const char* kPanel = "UI/Panels/Panel";
inline constexpr const char* kYes = "UI/Buttons/Yes";
inline constexpr const char* kNo = "UI/Buttons/No";
inline constexpr const char* kClassicTransition = "UI/Transition/Classic";
inline constexpr const char* kLoadingBarTrack = "UI/Transition/LoadingTrack";
inline constexpr const char* kLoadingBar = "UI/Transition/LoadingBar";
inline constexpr const char* kParticle = "UI/Particles/Sparkle";

}  // namespace scenes::art

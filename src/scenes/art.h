/*
 * Gives each interface picture one compile-time name, so the builder that draws it and the
 * function that lists it for loading cannot drift apart, as with build_album and album_pictures.
 * Most names stand for a single path; kLevel and kBackground are tables picked by number. The
 * constants are inline, so any number of sources can include them without duplicate definitions.
 * Paths are written without a file extension.
 */
#pragma once
// Resource paths of the interface art the scene builders use.

namespace scenes::art {

inline constexpr const char* kCover = "Backgrounds/Cover";
inline constexpr const char* kLogo = "UI/Logo";
// The pictures start at index 1, so a level number is used unchanged: kLevel[3] is "UI/Levels/3".
// The last valid index is 8.
inline constexpr const char* kLevel[9] = {"",
                                          "UI/Levels/1",
                                          "UI/Levels/2",
                                          "UI/Levels/3",
                                          "UI/Levels/4",
                                          "UI/Levels/5",
                                          "UI/Levels/6",
                                          "UI/Levels/7",
                                          "UI/Levels/8"};
// Indexed by the scene constants, as in kBackground[game::kAlbum], so the order must follow
// theirs. Entries 2, 3 and 4 repeat one picture, which lets every scene use its own number without
// a special case.
inline constexpr const char* kBackground[9] = {
    "Backgrounds/LevelSelect",  "Backgrounds/Makeup",       "Backgrounds/DressingRoom",
    "Backgrounds/DressingRoom", "Backgrounds/DressingRoom", "Backgrounds/Nails",
    "Backgrounds/Ring",         "Backgrounds/Photoroom",    "Backgrounds/Album"};
inline constexpr const char* kPlay = "UI/Buttons/Play";
inline constexpr const char* kSettings = "UI/Buttons/Settings";
inline constexpr const char* kMoreApps = "UI/Buttons/MoreApps";
inline constexpr const char* kRate = "UI/Buttons/Rate";
inline constexpr const char* kPrivacy = "UI/Buttons/Privacy";
inline constexpr const char* kDone = "UI/Buttons/Done";
inline constexpr const char* kSnapShot = "UI/Buttons/SnapShot";
inline constexpr const char* kReset = "UI/Buttons/Reset";
inline constexpr const char* kShuffle = "UI/Buttons/Shuffle";
inline constexpr const char* kUndo = "UI/Buttons/Undo";
inline constexpr const char* kZoomToggle = "UI/Buttons/ZoomToggle";
inline constexpr const char* kZoomIn = "UI/Buttons/ZoomIn";
inline constexpr const char* kZoomOut = "UI/Buttons/ZoomOut";
inline constexpr const char* kYes = "UI/Buttons/Yes";
inline constexpr const char* kClose = "UI/Buttons/Close";
inline constexpr const char* kBack = "UI/Buttons/Back";
inline constexpr const char* kConfirm = "UI/Buttons/Confirm";
inline constexpr const char* kSound = "UI/Buttons/Sound";
inline constexpr const char* kMusic = "UI/Buttons/Music";
inline constexpr const char* kTallPanel = "UI/Panels/Tall";
// Easily mixed up with kPopup: this one is the file called Popup, while kPopup names the file
// called Small.
inline constexpr const char* kLargePanel = "UI/Panels/Popup";
inline constexpr const char* kCheckBox = "UI/CheckBox";
inline constexpr const char* kCheck = "UI/Check";
inline constexpr const char* kSliderTrack = "UI/Slider/Track";
inline constexpr const char* kSliderKnob = "UI/Slider/Knob";
inline constexpr const char* kSliderFill = "UI/Slider/Fill";
inline constexpr const char* kNo = "UI/Buttons/No";
// The album's delete question draws this panel at 540 x 372.
inline constexpr const char* kPopup = "UI/Panels/Small";
inline constexpr const char* kTitlePanel = "UI/Panels/Title";
inline constexpr const char* kCategoryPanel = "UI/Panels/Categories";
inline constexpr const char* kItemPanel = "UI/Panels/Items";
inline constexpr const char* kGlow = "UI/Glow";
inline constexpr const char* kArrowLeft = "UI/Arrows/Left";
inline constexpr const char* kArrowRight = "UI/Arrows/Right";
inline constexpr const char* kCurtainLeft = "UI/Transition/Left";
inline constexpr const char* kCurtainRight = "UI/Transition/Right";
inline constexpr const char* kBadge = "UI/Transition/Badge";
inline constexpr const char* kLoadingBack = "UI/LoadingBar/Back";
inline constexpr const char* kLoadingFill = "UI/LoadingBar/Fill";
inline constexpr const char* kLoadingRim = "UI/LoadingBar/Rim";
inline constexpr const char* kSaveToAlbum = "UI/Buttons/SaveToAlbum";
// The album's gallery button uses this one; kSaveToAlbum is a separate picture.
inline constexpr const char* kSaveToPhone = "UI/Buttons/SaveToPhone";
inline constexpr const char* kDelete = "UI/Buttons/Delete";
inline constexpr const char* kSnapshotFrame = "UI/Frames/Snapshot";
// Drawn over the photo on each album page, so the picture has to show through its middle.
inline constexpr const char* kAlbumFrame = "UI/Frames/Album";
// Lies under Particles, unlike the interface art under UI and Backgrounds.
inline constexpr const char* kSparkle = "Particles/Sparkle";

}  // namespace scenes::art

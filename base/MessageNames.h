#pragma once
// The names of the messages on the message bus: the sender and every listener name them from here,
// so a misspelt name is a compile error instead of a message nobody hears.

namespace bramblewick::Messages {

inline constexpr const char* ON_LOAD_COMPLETE = "OnLoadComplete";
inline constexpr const char* LOADING_HIDE = "Loading_Hide";
inline constexpr const char* LOCALIZATION_SETTINGS_CHANGED = "LocalizationSettingsChanged";
inline constexpr const char* GO_TO_NEXT_TUTORIAL_STEP = "GoToNextTutorialStep";
inline constexpr const char* ON_TUTORIAL_ELEMENT_PRODUCING = "OnTutorialElementProducing";
inline constexpr const char* ON_SKILL_POINT_ADDED = "OnSkillPointAdded";
inline constexpr const char* ON_WAREHOUSE_CAPACITY_INITIALIZED = "OnWarehouseCapacityInitialized";
inline constexpr const char* ON_WAREHOUSE_CAPACITY_INCREASED = "OnWarehouseCapacityIncreased";
inline constexpr const char* ON_ELEMENT_ADDED_TO_ARENA = "OnElementAddedToArena";
inline constexpr const char* ON_CAPACITY_REACHED_PLAY_SOUND = "OnCapacityReachedPlaySound";
inline constexpr const char* ON_ACCEPT_OFFLINE_EARNINGS = "OnAcceptOfflineEarnings";
inline constexpr const char* ON_START_REWARD_ANIMATION = "OnStartRewardAnimation";
inline constexpr const char* SWITCH_PERFORMANCE_DISPLAY = "SwitchPermance";

}  // namespace bramblewick::Messages

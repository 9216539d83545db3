#pragma once
// The built-in player. It plays the game through the same input path a person uses: taps and
// drags at screen positions, the store's and the popups' buttons. It reads the game state to
// choose what to do, never to change it. From the loader it taps through the start-up screen and
// the main menu into the board, follows the tutorial, then hatches, produces, merges, buys,
// applies boosters, learns skills and accepts rewards until its game time is used up.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace bramblewick {

class Engine;
class GameObject;
class SignInController;
class UITextField;

class AutoPlayer {
public:
    // Game seconds per frame second. However fast, the core is stepped in ticks of one 60 fps frame
    // of game time, so a fast run plays like a real one.
    static constexpr double MIN_SPEED = 0.01;
    static constexpr double MAX_SPEED = 600.0;

    struct Options {
        double seconds = 60.0;  // game time to play on the board
        double speed = 1.0;     // game seconds per real frame second, MIN_SPEED to MAX_SPEED
        // Screenshots: taken when a screen appears for the first time, and of the board every
        // `shotEvery` seconds of game time (0: never; named by the player level and the game time
        // on the board); none while the folder is empty. Numbered in the order taken.
        std::filesystem::path shotsFolder;
        double shotEvery = 0.0;
        bool drawEveryFrame = false;  // in a window, so the play can be watched
        // Called after every frame the player steps (empty: nothing). A page waits here for its
        // next animation frame, so that the play is shown and the page goes on meanwhile.
        std::function<void()> betweenFrames;

        // Account steps at these seconds of board time, through the home button, the main menu's
        // account button and the account screen; each returns to the board afterwards. Signing in
        // creates the account when there is none yet.
        struct AccountStep {
            enum class Kind { SignIn, SignOut };
            Kind kind = Kind::SignIn;
            double atSeconds = 0.0;
        };
        std::vector<AccountStep> accountSteps;
        std::string accountEmail;
        std::string accountPassword;
    };

    // What happened, for the log and the tests.
    struct Counts {
        int taps = 0;
        int drags = 0;
        int merges = 0;
        int purchases = 0;
        int boosters = 0;
        int skills = 0;
        int deletes = 0;
        int popupsAnswered = 0;
        int signIns = 0;
        int signUps = 0;
        int signOuts = 0;
    };

    // While it exists, the engine takes its long frames whole and the core gets them in ticks of
    // one frame at 60 frames a second (Game::SetLongestCoreTick); both go back as they were after.
    AutoPlayer(Engine& engine, Options options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // From wherever the game is into the board; false (with Error()) when it never got there.
    bool ReachBoard();
    // Plays on the board for the given game time.
    void Play(double gameSeconds);
    // ReachBoard, then Play for the configured time.
    bool Run();

    // One decision and the input it leads to (a tap, a drag or a wait); false while waiting.
    bool Act();

    // One frame of game time `speed / 60`; drawn only when asked (drawing is slow and the
    // headless player does not need it except for screenshots).
    void Frame(bool draw = false);
    void Frames(int count);
    void Tap(Vector2 screenPoint);
    void Drag(Vector2 from, Vector2 to);

    // The screen centre of an active object by name (RectTransform or world position); false when
    // there is none.
    bool ScreenCentreOf(const std::string& name, Vector2& centre) const;
    GameObject* FindActive(const std::string& name) const;

    // From the next frame on.
    void SetSpeed(double speed);
    double GetSpeed() const { return _options.speed; }

    const Counts& GetCounts() const { return _counts; }
    int64_t GetFrames() const { return _frames; }
    double GetBoardSeconds() const { return _boardSeconds; }
    const std::string& Error() const { return _error; }
    // Account steps that did not end as asked, one line each (the screen's own error text).
    const std::vector<std::string>& AccountProblems() const { return _accountProblems; }
    // Called with each screenshot path as it is written.
    std::function<void(const std::filesystem::path&)> onScreenshot;

private:
    // One frame of the given game time; a frame of a finger's move (one frame at 60 frames a
    // second, slower when the run is slower).
    void Step(double seconds, bool draw);
    void InputFrame();
    bool WaitFor(const std::function<bool()>& condition, int maxFrames);
    bool InScene(const std::string& name) const;
    void Shot(const std::string& name);
    void ShotOnce(const std::string& name);
    std::string BoardShotName() const;

    bool AnswerPopup();
    bool FollowTutorial();
    bool OpenGiftsAndEggs();
    bool MergePair();
    bool ApplyBooster();
    bool StartProducing();
    bool BuyElement();
    bool LearnSkill();
    bool MakeRoom();

    bool AccountStepDue() const;
    void DoAccountStep(Options::AccountStep::Kind kind);
    bool SignInOnScreen(SignInController& screen);
    bool SignOutOnScreen(SignInController& screen);
    SignInController* OpenAccountScreen();
    void TapObject(GameObject& object);
    void TapIn(GameObject& root, const std::string& name);
    void Type(UITextField& field, const std::string& text);
    bool WaitForAccountFlow();

    Engine& _engine;
    Options _options;
    float _previousMaximumDeltaTime = 0.0f;
    double _previousLongestCoreTick = 0.0;
    Counts _counts;
    int64_t _frames = 0;
    double _boardSeconds = 0.0;
    double _nextShot = 0.0;
    int _shotNumber = 0;
    std::vector<std::string> _shotsTaken;
    std::string _error;
    bool _wantSkillTree = false;
    int _treeScrolls = 0;
    double _skillTreeRestUntil = 0.0;
    int _idleDecisions = 0;
    int _idleStreak = 0;  // decisions in a row that found nothing to do
    std::size_t _nextAccountStep = 0;
    std::vector<std::string> _accountProblems;
};

}  // namespace bramblewick

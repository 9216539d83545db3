#pragma once
// Cuts a long frame into the ticks the core is made for. A production cycle completes at most
// once per tick and drops what it ran over, and a booster or a gift timer ends on the tick it
// runs out in: a frame of many game seconds (the built-in player fast-forwarding) would lose
// production. Ticks of one frame at 60 frames a second make such a frame play as that many real
// frames do; the time left over, less than a tick, waits for the next frame.
namespace bramblewick {

class CoreTicks {
public:
    // The game time of one frame at 60 frames a second in milliseconds, rounded as the engine
    // rounds a frame's time: the one tick a frame of normal play is.
    static constexpr float FRAME_MS = (1.0f / 60.0f) * 1000.0f;

    // Calls tick(ms) for the frame's dt milliseconds. With longest 0 (or less) the frame is one
    // tick, as in normal play; otherwise ticks of exactly `longest`, and a frame no longer than
    // that with nothing left over stays one tick of its own length.
    template <typename Tick>
    void Advance(double dt, double longest, Tick&& tick) {
        if (!(longest > 0.0)) {
            _backlog = 0.0;
            tick(dt);
            return;
        }
        if (_backlog == 0.0 && !(dt > longest)) {
            tick(dt);
            return;
        }
        _backlog += dt;
        // A frame's time comes rounded to single precision: a frame of n ticks may come short of
        // them by n times the rounding (a thousandth of a tick at most, at the player's 600 ticks
        // a frame), and that must neither cost nor add a tick.
        while (_backlog >= longest * (1.0 - ROUNDING)) {
            tick(longest);
            _backlog -= longest;
        }
    }

    // Game time not yet handed to the core, milliseconds: less than one tick, and no more than
    // the rounding below 0.
    double GetBacklog() const { return _backlog; }

private:
    static constexpr double ROUNDING = 1e-3;
    double _backlog = 0.0;
};

}  // namespace bramblewick

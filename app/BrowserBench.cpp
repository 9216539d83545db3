// The page's measurement of the game-scene update (compiled into the page only): the same full
// board as the desktop benchmark builds (app/FullBoard.h), a headless engine in the page, and the
// update of N frames timed in the page, so that the two figures compare. The page calls it instead
// of starting the game when it is opened with ?bench=update (app/web/index.html), and the answer
// goes to window.bramblewickBench:
//   {updateMs, frames, repetitions, creatures, producing, boosted}  the median time of one frame
//   {error}                                                          when the board was not reached
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "app/FullBoard.h"
#include "data/databases/GameDatabaseLoader.h"
#include "data/localization/LocalizationDB.h"

namespace bramblewick {
namespace {

// As the page's own game reads them (app/BrowserMain.cpp).
const std::filesystem::path DATA_ROOT = "/assets";
const std::filesystem::path GENERATED_ROOT = "/assets-gen";
const std::filesystem::path FONT_FILE = "/fonts/DejaVuSans.ttf";

EM_JS(void, bw_bench_answer,
      (double updateMs, int frames, int repetitions, int creatures, int producing, int boosted), {
    window['bramblewickBench'] = {
        'updateMs': updateMs,
        'frames': frames,
        'repetitions': repetitions,
        'creatures': creatures,
        'producing': producing,
        'boosted': boosted
    };
});

EM_JS(void, bw_bench_failed, (const char* error), { window['bramblewickBench'] = {'error': UTF8ToString(error)}; });

// As the desktop benchmark's repetitions: the boosters are renewed every minute of game time,
// outside the timing.
constexpr int RENEW_FRAMES = 3600;

double MedianFrameMs(FullBoard& board, int frames, int repetitions) {
    using Clock = std::chrono::steady_clock;
    Engine& engine = board.GetEngine();
    board.KeepBusy();
    std::vector<double> perFrame;
    int sinceRenewal = 0;
    for (int r = 0; r < repetitions; ++r) {
        double seconds = 0.0;
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            engine.StepFrame(FullBoard::STEP, false);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            if (++sinceRenewal == RENEW_FRAMES) {
                sinceRenewal = 0;
                board.RenewBoosters();
            }
        }
        perFrame.push_back(1000.0 * seconds / frames);
    }
    std::sort(perFrame.begin(), perFrame.end());
    const std::size_t middle = perFrame.size() / 2;
    return perFrame.size() % 2 == 1 ? perFrame[middle] : (perFrame[middle - 1] + perFrame[middle]) / 2.0;
}

}  // namespace
}  // namespace bramblewick

extern "C" EMSCRIPTEN_KEEPALIVE void bw_bench_update(int frames, int repetitions) {
    using namespace bramblewick;
    frames = std::max(1, frames);
    repetitions = std::max(1, repetitions);
    try {
        GameDatabaseLoaderBase::SetAssetsRoot(DATA_ROOT);
        LocalizationDB::SetAssetsRoot(DATA_ROOT);
        FullBoard board({DATA_ROOT, GENERATED_ROOT}, {FONT_FILE});
        const double ms = MedianFrameMs(board, frames, repetitions);
        const FullBoard::Contents contents = board.Describe();
        bw_bench_answer(ms, frames, repetitions, contents.creatures, contents.producing, contents.boosted);
    } catch (const std::exception& e) {
        bw_bench_failed(e.what());
    }
}

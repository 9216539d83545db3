// The page is the browser: it has no system browser to hand an address to and starts no programs.
// Google sign-in in the page needs the page's own flow, which is not built yet, so every address
// is refused here and the sign-in ends with its usual error.
#include "platform/oauth/SystemBrowser.h"

namespace bramblewick {

bool SystemBrowser::IsOpenableUrl(const std::string&) { return false; }

bool SystemBrowser::Open(const std::string&, std::function<void()>) { return false; }

bool SystemBrowser::Spawn(const std::string&, const std::vector<std::string>&, std::function<void()>) {
    return false;
}

}  // namespace bramblewick

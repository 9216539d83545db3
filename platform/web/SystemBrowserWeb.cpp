// The page is the browser: it has no system browser to hand an address to and starts no programs,
// so every address is refused here. Google sign-in in the page does not come here: it opens its own
// pop-up (platform/web/PageAuthorizationWeb.cpp).
#include "platform/oauth/SystemBrowser.h"

namespace bramblewick {

bool SystemBrowser::IsOpenableUrl(const std::string&) { return false; }

bool SystemBrowser::Open(const std::string&, std::function<void()>) { return false; }

bool SystemBrowser::Spawn(const std::string&, const std::vector<std::string>&, std::function<void()>) {
    return false;
}

}  // namespace bramblewick

/*
 * Turns the deployment settings into a store object, and does so even when the test store's
 * catalog is bad: a StoreCatalogError is logged and leaves the catalog empty instead of reaching
 * the caller.
 */
#include "online/iap/StoreFactory.h"

#include <iostream>
#include <string>

#include "online/iap/IAPController.h"
#include "persistence/DeploymentSettings.h"
#include "platform/engine/Engine.h"
#include "platform/store/TestStore.h"

namespace bramblewick {

std::shared_ptr<IStore> MakeStore(const DeploymentSettings& deployment, const std::filesystem::path& ledgerFile) {
    if (deployment._store != DeploymentSettings::STORE_TEST) return std::make_shared<NoStore>();
    StoreCatalog catalog;
    try {
        Engine* engine = Engine::TryCurrent();
        // Without a current engine there are no asset paths to search, so that case joins the one
        // where the file is not found.
        const auto file = engine != nullptr
                              ? engine->GetAssetPaths().Resolve(IAPController::CATALOG_RESOURCE_PATH, {".json"})
                              : std::nullopt;
        // Thrown to the catch below, so a missing file is reported like one that LoadFile rejects.
        if (!file) throw StoreCatalogError(std::string(IAPController::CATALOG_RESOURCE_PATH) + " not found");
        catalog = StoreCatalog::LoadFile(*file);
    } catch (const StoreCatalogError& e) {
        // Without a catalog every product row stays empty and every purchase fails with
        // ProductUnavailable; the game itself goes on.
        std::cerr << "TestStore: " << e.what() << '\n';
    }
    return std::make_shared<TestStore>(std::move(catalog), ledgerFile);
}

}  // namespace bramblewick

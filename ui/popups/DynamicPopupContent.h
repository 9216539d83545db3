#pragma once
// An extra block that a confirmation loads by resource path and fills from its data map.
#include <memory>
#include "platform/engine/Component.h"
#include "data/DataMap.h"

namespace bramblewick {

class DynamicPopupContent : public Component {
public:
    void SetDataMap(std::shared_ptr<DataMap> dataMap) { _dataMap = std::move(dataMap); }
    const std::shared_ptr<DataMap>& GetDataMap() const { return _dataMap; }
    virtual void Show() = 0;

protected:
    std::shared_ptr<DataMap> _dataMap;
};

}  // namespace bramblewick

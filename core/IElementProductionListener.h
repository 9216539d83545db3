/*
 * The callback through which GameCore credits soft currency when an element has produced.
 */
#pragma once

namespace bramblewick {

class MergeElementRuntime;

class IElementProductionListener {
public:
    virtual ~IElementProductionListener() = default;
    virtual void OnElementProduceSC(MergeElementRuntime& element) = 0;
};

}  // namespace bramblewick

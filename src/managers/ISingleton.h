// ISingleton: what a plain (non-scene) singleton offers its creator.
#pragma once

namespace VornFramework {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    /// Called once by SingletonCreator, right after construction.
    virtual void OnSingletonInit() {}
};

}  // namespace VornFramework

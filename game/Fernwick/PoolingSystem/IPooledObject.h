#pragma once
// Something that can make its pool ready ahead of first use.

namespace Fernwick {

class IPooledObject {
  public:
    virtual ~IPooledObject() = default;
    virtual void PreLoad() = 0;
};

}  // namespace Fernwick

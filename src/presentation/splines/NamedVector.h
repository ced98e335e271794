// A vector with a name, the container of a NamedVectorList; how it snaps is the concrete kind's.
#pragma once

#include <string>

namespace kor::Splines {

template <class TVector>
class NamedVector {
public:
    NamedVector() = default;
    NamedVector(std::string name, TVector vector) : _name(std::move(name)), _vector(vector) {}
    virtual ~NamedVector() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    TVector Vector() const { return _vector; }
    void SetVector(TVector vector) { _vector = vector; }

    virtual void SnapVector(int snapPrecision) = 0;

private:
    std::string _name;
    TVector _vector{};
};

}  // namespace kor::Splines

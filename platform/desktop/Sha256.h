// SHA-256 (FIPS 180-4) of a byte string, as lowercase hex. Small and dependency-free; used to derive the
// desktop's device identity so the machine id itself never leaves the machine.
#pragma once
#include <string>
#include <string_view>

namespace plat {

class Sha256 {
public:
    static std::string hex(std::string_view data);
};

}  // namespace plat

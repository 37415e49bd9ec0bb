// The seeded random source every random draw of the game goes through, so runs replay exactly.
#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void seed(std::uint64_t s) {
        _engine.seed(s);
        _fixed.reset();
    }
    // Every draw answers `value` (in [0, 1)) until this is called again with none or the source is seeded:
    // for trying a chance at its very edge.
    void fix(std::optional<double> value) { _fixed = value; }
    double next();       // [0, 1)
    int nextInt(int n);  // [0, n); 0 when n <= 0
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

    static Random& shared();
    static void seedShared(std::uint64_t seed) { shared().seed(seed); }

private:
    std::mt19937_64 _engine;
    std::optional<double> _fixed;
};

}  // namespace eng

// The seeded random source every random draw of the game goes through, so runs replay exactly.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void seed(std::uint64_t s) { _engine.seed(s); }
    double next();       // [0, 1)
    int nextInt(int n);  // [0, n); 0 when n <= 0
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

    static Random& shared();
    static void seedShared(std::uint64_t seed) { shared().seed(seed); }

private:
    std::mt19937_64 _engine;
};

}  // namespace eng

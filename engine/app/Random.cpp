// The shared seeded random source.
#include "engine/app/Random.h"

namespace eng {

double Random::next() {
    if (_fixed) return *_fixed;
    // 53 random bits -> [0, 1), the same on every platform (std::uniform_real_distribution is not).
    return double(_engine() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::nextInt(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(next() * n);
}

Random& Random::shared() {
    static Random random(1);
    return random;
}

}  // namespace eng

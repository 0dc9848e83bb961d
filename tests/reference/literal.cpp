/*
 * Works out a counting-out circle by separate routes that share no state. LeavingPerson jumps to
 * the m-th person out by formula, SurvivorIndex builds up the last one's place, and SimulatedOrder
 * removes the persons one by one. OptimalStep tries SurvivorIndex on rising steps until person 1
 * stays last.
 */
#include "reference/literal.h"

namespace reference {

std::int64_t LeavingPerson(std::int64_t n, std::int64_t k, std::int32_t m) {
    std::int64_t v = k * m;
    // For n = 5, k = 2, m = 3: v = 6, d = 1, p = 1, so v = 1.
    while (v > n) {
        const std::int64_t d = v - n;
        std::int64_t p = k * d;
        p = p - 1;
        v = p / (k - 1);
    }
    return v;
}

std::int32_t SurvivorIndex(std::int32_t n, std::int32_t s) {
    std::int64_t c = 0; // 64 bits only so that s + c cannot overflow
    for (std::int32_t i = 1; i <= n; ++i) {
        // Zero-based: n = 5, s = 2 gives 0, 0, 2, 0, 2, which is person 3.
        c = (s + c) % i;
    }
    return static_cast<std::int32_t>(c);
}

std::optional<std::int32_t> OptimalStep(std::int32_t n,
                                        const std::function<void(std::int32_t)>& progress) {
    std::int32_t s = 2;
    std::optional<std::int32_t> found;
    do {
        if (SurvivorIndex(n, s) == 0) {
            found = s;
        }
        s = s + 1;
        if (s % 100 == 0) {
            progress(s);
        }
    } while (!found && s < n);
    return found;
}

std::vector<std::int64_t> SimulatedOrder(std::int32_t n, std::int64_t k) {
    // Fenwick tree over persons 1..n holding 1 while a person is still in.
    std::vector<std::int32_t> tree(static_cast<std::size_t>(n) + 1, 0);
    // Ascending order matters: each node's sum is complete before its parent takes it.
    for (std::int32_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        const std::int32_t parent = i + (i & -i);
        if (parent <= n) {
            tree[parent] += tree[i];
        }
    }
    std::int32_t top = 1;
    while (top * 2 <= n) {
        top *= 2;
    }
    std::vector<std::int64_t> order;
    order.reserve(n);
    std::int64_t index = 0; // position among those still in where counting starts
    for (std::int32_t remaining = n; remaining >= 1; --remaining) {
        // The person removed leaves index on the next one, so only k - 1 places are added.
        index = (index + k - 1) % remaining;
        // Person holding rank index + 1.
        std::int32_t pos = 0;
        std::int64_t rank = index + 1;
        for (std::int32_t step = top; step > 0; step /= 2) {
            // Strictly less, so pos + 1 is still in.
            if (pos + step <= n && tree[pos + step] < rank) {
                pos += step;
                rank -= tree[pos];
            }
        }
        const std::int32_t person = pos + 1;
        order.push_back(person);
        for (std::int32_t i = person; i <= n; i += i & -i) {
            tree[i] -= 1;
        }
    }
    return order;
}

} // namespace reference

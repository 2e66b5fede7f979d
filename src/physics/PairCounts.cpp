#include "physics/PairCounts.h"

#include <algorithm>

#include "sprites/GameSprite.h"

namespace Brinmoor {

void PairCounts::clear(const BoxProxy* proxies, int count) {
    // Table indices in ascending (id, index) order give the ranks and, for
    // each id, its first registered proxy.
    order.resize(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [proxies](int a, int b) {
        const int idA = proxies[a].sprite->id, idB = proxies[b].sprite->id;
        return idA != idB ? idA < idB : a < b;
    });
    rankOfProxy.resize(count);
    ids.clear();
    firstProxy.clear();
    for (int index : order) {
        const int id = proxies[index].sprite->id;
        if (ids.empty() || ids.back() != id) {
            ids.push_back(id);
            firstProxy.push_back(index);
        }
        rankOfProxy[index] = static_cast<int>(ids.size()) - 1;
    }
    counts.assign(rowStart(static_cast<int>(ids.size())), 0);
}

int PairCounts::rankOfId(int id) const {
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    return it != ids.end() && *it == id ? static_cast<int>(it - ids.begin()) : -1;
}

int PairCounts::count(int idA, int idB) const {
    const int a = rankOfId(idA), b = rankOfId(idB);
    if (a < 0 || b < 0) return 0;
    return a >= b ? counts[rowStart(a) + b] : counts[rowStart(b) + a];
}

}  // namespace Brinmoor

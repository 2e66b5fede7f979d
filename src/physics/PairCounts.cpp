#include "physics/PairCounts.h"

#include <algorithm>

#include "physics/Collider.h"

namespace Brinmoor {

void PairCounts::clear(const BoxProxy* proxies, int count) {
    rank(proxies, count);
    counts.assign(rowStart(static_cast<int>(ids.size())), 0);
}

void PairCounts::rank(const BoxProxy* proxies, int count) {
    // The ranks change only when the registered colliders do, which is rare
    // between two passes.
    counts.clear();
    bool same = static_cast<int>(idOfProxy.size()) == count;
    for (int i = 0; i < count && same; ++i) same = idOfProxy[i] == proxies[i].collider->id;
    if (same) return;
    idOfProxy.resize(count);
    for (int i = 0; i < count; ++i) idOfProxy[i] = proxies[i].collider->id;
    // Table indices in ascending (id, index) order give the ranks and, for
    // each id, its first registered proxy.
    order.resize(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [proxies](int a, int b) {
        const int idA = proxies[a].collider->id, idB = proxies[b].collider->id;
        return idA != idB ? idA < idB : a < b;
    });
    rankOfProxy.resize(count);
    ids.clear();
    firstProxy.clear();
    proxiesOfRank.clear();
    for (int index : order) {
        const int id = proxies[index].collider->id;
        if (ids.empty() || ids.back() != id) {
            ids.push_back(id);
            firstProxy.push_back(index);
            proxiesOfRank.push_back(0);
        }
        rankOfProxy[index] = static_cast<int>(ids.size()) - 1;
        ++proxiesOfRank.back();
    }
}

// A sweep counts each pair of proxies once; proxies sharing an id share a
// key, so a key gathers the product of its two sides' proxies, or the pairs
// within one side on the diagonal.
void PairCounts::addEveryPair() {
    const int ranks = static_cast<int>(ids.size());
    for (int hi = 0; hi < ranks; ++hi) {
        int* row = &counts[rowStart(hi)];
        const int n = proxiesOfRank[hi];
        for (int lo = 0; lo < hi; ++lo) row[lo] += n * proxiesOfRank[lo];
        row[hi] += n * (n - 1) / 2;
    }
}

int PairCounts::rankOfId(int id) const {
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    return it != ids.end() && *it == id ? static_cast<int>(it - ids.begin()) : -1;
}

int PairCounts::count(int idA, int idB) const {
    const int a = rankOfId(idA), b = rankOfId(idB);
    if (a < 0 || b < 0) return 0;
    const std::size_t at = a >= b ? rowStart(a) + b : rowStart(b) + a;
    return at < counts.size() ? counts[at] : 0;
}

}  // namespace Brinmoor

#pragma once

#include <vector>

#include "physics/Endpoint.h"

namespace Brinmoor {

// For one collision pass: how many axes each pair of colliders overlaps on,
// keyed by the two colliders' identifiers and ordered by the larger identifier,
// then the smaller. Two proxies whose colliders share an identifier count as
// one key, as identifier-keyed counts do.
//
// Every registered pair overlaps on z, so a pass counts every pair of the
// level. The counts therefore live in a dense triangle indexed by the rank
// of each identifier among the registered ones: adding is two array lookups,
// walking the pairs in key order is walking the triangle row by row, and a
// pass allocates nothing once the table has grown to the level's size. Ranks
// rather than identifiers keep the keys distinct for identifiers of any size.
class PairCounts {
public:
    // Ranks the identifiers of proxies[0 .. count - 1] for a pass, keeping the
    // ranks of the last pass when the identifiers are the same. No pair is
    // counted until clear().
    void rank(const BoxProxy* proxies, int count);
    // Whether no two ranked proxies share an identifier.
    bool identifiersDistinct() const { return ids.size() == idOfProxy.size(); }
    // Starts a pass over proxies[0 .. count - 1]: ranked, every pair at 0.
    void clear(const BoxProxy* proxies, int count);
    // The rank of the identifier of the proxy with this table index; pairs
    // are counted by rank.
    int rankOf(int proxy) const { return rankOfProxy[proxy]; }
    // One more axis for the pair with these ranks.
    void add(int rankA, int rankB) {
        ++counts[rankA >= rankB ? rowStart(rankA) + rankB : rowStart(rankB) + rankA];
    }
    // One more axis for every pair of proxies of the pass, as sweeping an
    // axis on which all the boxes overlap would count it.
    void addEveryPair();
    // The count of the pair of identifiers; 0 for a pair that was not counted,
    // and for every pair of a pass that counted none.
    int count(int idA, int idB) const;

    // Calls visit(first proxy with the larger id, first proxy with the
    // smaller id, count) for each counted pair, in ascending key order; first
    // means lowest table index, that is first registered.
    template <class Visit>
    void forEachCounted(Visit visit) const {
        const int ranks = static_cast<int>(ids.size());
        for (int hi = 0; hi < ranks; ++hi) {
            const int* row = &counts[rowStart(hi)];
            for (int lo = 0; lo <= hi; ++lo)
                if (row[lo] != 0) visit(firstProxy[hi], firstProxy[lo], row[lo]);
        }
    }

private:
    static int rowStart(int rank) { return rank * (rank + 1) / 2; }
    int rankOfId(int id) const;

    std::vector<int> rankOfProxy;    // table index -> rank of its collider's id
    std::vector<int> ids;            // rank -> identifier, ascending
    std::vector<int> firstProxy;     // rank -> first table index with that id
    std::vector<int> proxiesOfRank;  // rank -> how many proxies share that id
    std::vector<int> counts;         // (hi, lo) at rowStart(hi) + lo, lo <= hi
    std::vector<int> order;          // scratch for ranking
    std::vector<int> idOfProxy;      // the ids the ranks were made from, by table index
};

}  // namespace Brinmoor

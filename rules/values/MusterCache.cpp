/*
 * Looks a pattern text up in a function-local map and compiles it on a miss; passtGanz then
 * matches a value against such an expression through one shared match object.
 */
#include "rules/values/MusterCache.h"

#include <unordered_map>

namespace tarvikrules_27_0 {

const boost::xpressive::sregex& MusterCache::getRegex(const std::string& muster)
{
    // Node-based map: references to its entries stay valid when it grows.
    static std::unordered_map<std::string, boost::xpressive::sregex> cache;
    const auto it = cache.find(muster);
    if (it != cache.end()) {
        return it->second;
    }
    // Compiling before the insert means a throwing pattern leaves no entry.
    boost::xpressive::sregex regex = boost::xpressive::sregex::compile(muster);
    return cache.emplace(muster, std::move(regex)).first->second;
}

bool MusterCache::passtGanz(const std::string& wert, const boost::xpressive::sregex& ausdruck)
{
    static boost::xpressive::smatch treffer;
    return boost::xpressive::regex_match(wert, treffer, ausdruck);
}

} // namespace tarvikrules_27_0

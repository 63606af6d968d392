/*
 * Runs a statement through the tokenizer and then the parser, turning a fault from either into a
 * result with `error` set. TranslationCache puts a least-recently-used store before that: order_
 * owns the entries, index_ finds them by text, and one mutex guards both.
 */
#include "platform/erpdb/sql/Translator.h"

#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql {

TranslateResult translate(std::string_view oracleSql) {
    return translate(oracleSql, TranslateOptions{});
}

TranslateResult translate(std::string_view oracleSql, const TranslateOptions& options) {
    TranslateResult result;
    TokenizeResult tokens = tokenize(oracleSql);
    if (!tokens.ok()) {
        result.error = std::move(tokens.error);
        return result;
    }
    // Only ParseFailure becomes a refusal; other exceptions, such as failed allocation, reach the
    // caller.
    try {
        return detail::Parser(oracleSql, tokens.tokens, options).statement();
    } catch (const detail::ParseFailure& failure) {
        result.error = failure.error;
        return result;
    }
}
TranslationCache::TranslationCache(TranslateOptions options, std::size_t capacity)
    : options_(std::move(options)), capacity_(capacity == 0 ? 1 : capacity) {}

std::shared_ptr<const TranslateResult> TranslationCache::translate(std::string_view oracleSql) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = index_.find(oracleSql); found != index_.end()) {
            // splice() relinks the node without moving it, so the iterators and key views in
            // index_ stay valid.
            order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
    }
    // Translate outside the lock: translation is pure, and two threads racing on the same text
    // produce equal results, of which the first stored one wins.
    auto result = std::make_shared<const TranslateResult>(sql::translate(oracleSql, options_));
    if (result->kind == StatementKind::SetRole) return result;

    std::lock_guard lock(mutex_);
    // Another thread may have stored this text since the first lookup; inserting again would leave
    // a list entry that index_ does not point to.
    if (auto found = index_.find(oracleSql); found != index_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }
    order_.emplace_front(std::string(oracleSql), result);
    // The key views the string stored in the list, since the caller's text may be gone later.
    index_.emplace(order_.front().first, order_.begin());
    while (order_.size() > capacity_) {
        // Erased before the pop, which destroys the string the key views.
        index_.erase(order_.back().first);
        order_.pop_back();
    }
    return result;
}

std::size_t TranslationCache::size() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

}  // namespace erpdb::sql

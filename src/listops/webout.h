// The web files list on its way to its file: collected in a buffer and handed on a
// megabyte at a time (the page of a board of a million entry lines is a few hundred MB,
// and large writes cost the page cache far less per byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class webout {
  public:
    // Takes the bytes of the buffer; false when they could not be written.
    using sink = std::function<bool(const char* data, size_t n)>;
    static constexpr size_t CAPACITY = 1u << 20;

    explicit webout(sink to);

    // A place for up to n more bytes (n at most CAPACITY); commit says how many were used.
    char* room(size_t n);
    void commit(const char* end) { fill = static_cast<size_t>(end - buffer.get()); }

    void text(std::string_view s);
    // Host text (CP437) in its page form (webtext).
    void hosttext(const uint8_t* text, size_t n);

    // Hands over what waits. False once a hand-over failed: nothing is handed over after
    // that, and what is written meanwhile is dropped.
    bool flush();
    bool failed() const { return broken; }

  private:
    sink to;
    std::unique_ptr<char[]> buffer;
    size_t fill = 0;
    bool broken = false;
};

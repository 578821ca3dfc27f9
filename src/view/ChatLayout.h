#pragma once

#include <memory>

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QTextCharFormat>
#include <QTextLayout>

class ChatDocument;
class StyleTable;

// Line breaking of single paragraphs at one width, on demand. Heights are kept for the paragraphs
// laid out most recently (many screens of them) until the width or the styles change, full
// layouts only for about two screens: neither grows with the document, and nothing here ever
// walks the whole document.
class ChatLayout
{
public:
    static constexpr int TabStop = 48;
    static constexpr int MinCachedLayouts = 64;

    ChatLayout(const ChatDocument& document, const StyleTable& styles);
    ~ChatLayout();
    ChatLayout(const ChatLayout&) = delete;
    ChatLayout& operator=(const ChatLayout&) = delete;

    int width() const { return m_width; }
    void setWidth(int width);
    // The styles changed: every paragraph is laid out again when next needed.
    void invalidateAll();
    // Paragraph p changed (text was added to it).
    void invalidate(int p);
    // The document was emptied.
    void clear();
    // The document dropped its first `count` paragraphs.
    void removeFirst(int count);

    // How many paragraphs the view drew last: full layouts are kept for about twice as many (a
    // screen to scroll either way), never fewer than MinCachedLayouts.
    void setShownCount(int paragraphs);

    int height(int p);
    std::shared_ptr<const QTextLayout> layout(int p);
    // The offset of the cursor place nearest to `point` (relative to the paragraph's top left);
    // with `onCharacter`, the character under it instead.
    int offsetAt(int p, QPointF point, bool onCharacter);
    // The offset of the character drawn at `point`, or -1 when there is none (beside or past the
    // text of a line).
    int characterAt(int p, QPointF point);

private:
    static constexpr int MaxKeptHeights = 16384;

    std::unique_ptr<QTextLayout> build(int p);
    // How a style is drawn, made once per style table: every layout shares these instead of
    // holding copies of its own.
    struct Look
    {
        QFont font;
        QTextCharFormat format;
    };
    const Look& lookOf(int style);

    const ChatDocument& m_document;
    const StyleTable& m_styles;
    int m_width = 1;
    QHash<int, int> m_heights;
    QHash<int, std::shared_ptr<const QTextLayout>> m_cache;
    int m_cacheLimit = MinCachedLayouts;
    // The highest paragraph with a height or a layout kept, -1 for none.
    int m_lastLaidOut = -1;
    QList<Look> m_looks;
};

#include "view/ChatLayout.h"

#include <algorithm>
#include <cmath>

#include <QTextCharFormat>
#include <QTextOption>

#include "view/ChatDocument.h"
#include "view/StyleTable.h"

namespace {

// Entries are keyed by paragraph number: those of the lines that remain are renumbered.
template <typename T>
void renumber(QHash<int, T>& hash, int count)
{
    QHash<int, T> kept;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (it.key() >= count)
            kept.insert(it.key() - count, it.value());
    }
    hash.swap(kept);
}

} // namespace

ChatLayout::ChatLayout(const ChatDocument& document, const StyleTable& styles)
    : m_document(document), m_styles(styles)
{
}

ChatLayout::~ChatLayout() = default;

void ChatLayout::setWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_width)
        return;
    m_width = width;
    invalidateAll();
}

void ChatLayout::invalidateAll()
{
    m_lastLaidOut = -1;
    m_heights.clear();
    m_cache.clear();
    m_looks.clear();
}

void ChatLayout::invalidate(int p)
{
    // The line being appended to, as a rule, was never laid out: nothing to look up.
    if (p > m_lastLaidOut)
        return;
    m_heights.remove(p);
    m_cache.remove(p);
}

void ChatLayout::clear()
{
    m_lastLaidOut = -1;
    m_heights.clear();
    m_cache.clear();
}

void ChatLayout::removeFirst(int count)
{
    m_lastLaidOut = std::max(-1, m_lastLaidOut - count);
    renumber(m_heights, count);
    renumber(m_cache, count);
}

const ChatLayout::Look& ChatLayout::lookOf(int style)
{
    if (m_looks.isEmpty()) {
        for (int no = 0; no < m_styles.count(); ++no) {
            Look look{m_styles.font(no), QTextCharFormat()};
            look.format.setFont(look.font);
            look.format.setForeground(m_styles.color(no));
            m_looks.append(look);
        }
    }
    // Text of an unknown style is drawn in style 0, as the table does.
    return m_looks[style >= 0 && style < m_looks.size() ? style : 0];
}

std::unique_ptr<QTextLayout> ChatLayout::build(int p)
{
    const int runs = m_document.runCount(p);
    const int baseStyle = runs > 0 ? m_document.run(p, 0).style : 0;
    auto layout =
        std::make_unique<QTextLayout>(m_document.paragraphText(p), lookOf(baseStyle).font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(TabStop);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const ChatRun r = m_document.run(p, i);
        QTextLayout::FormatRange range;
        range.start = r.start;
        range.length = r.length;
        range.format = lookOf(r.style).format;
        formats.append(range);
    }
    // Merged with the runs' formats, so an address keeps their colours and fonts.
    for (const TextSpan& link : m_document.links(p)) {
        QTextLayout::FormatRange range;
        range.start = link.start;
        range.length = link.length;
        range.format.setFontUnderline(true);
        formats.append(range);
    }
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(m_width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

std::shared_ptr<const QTextLayout> ChatLayout::layout(int p)
{
    auto found = m_cache.constFind(p);
    if (found != m_cache.constEnd())
        return *found;
    // A full layout takes a few kilobytes, so only those of about a screen each way are kept.
    if (m_cache.size() >= m_cacheLimit)
        m_cache.clear();
    std::shared_ptr<const QTextLayout> made = build(p);
    qreal bottom = 0;
    if (made->lineCount() > 0) {
        const QTextLine last = made->lineAt(made->lineCount() - 1);
        bottom = last.y() + last.height();
    }
    // Heights of paragraphs long gone from the screen are measured again should they come back.
    if (m_heights.size() >= MaxKeptHeights)
        m_heights.clear();
    m_heights.insert(p, std::max(1, int(std::ceil(bottom))));
    m_lastLaidOut = std::max(m_lastLaidOut, p);
    m_cache.insert(p, made);
    return made;
}

void ChatLayout::setShownCount(int paragraphs)
{
    m_cacheLimit = std::max(MinCachedLayouts, 2 * paragraphs);
}

int ChatLayout::height(int p)
{
    const auto found = m_heights.constFind(p);
    if (found != m_heights.constEnd())
        return *found;
    layout(p);
    return m_heights.value(p);
}

int ChatLayout::offsetAt(int p, QPointF point, bool onCharacter)
{
    const auto l = layout(p);
    if (l->lineCount() == 0 || point.y() < 0)
        return 0;
    for (int i = 0; i < l->lineCount(); ++i) {
        const QTextLine line = l->lineAt(i);
        if (point.y() < line.y() + line.height()) {
            return line.xToCursor(point.x(), onCharacter ? QTextLine::CursorOnCharacter
                                                         : QTextLine::CursorBetweenCharacters);
        }
    }
    return m_document.paragraphLength(p);
}

int ChatLayout::characterAt(int p, QPointF point)
{
    const auto l = layout(p);
    for (int i = 0; i < l->lineCount(); ++i) {
        const QTextLine line = l->lineAt(i);
        if (point.y() < line.y() || point.y() >= line.y() + line.height())
            continue;
        if (point.x() < line.x() || point.x() >= line.x() + line.naturalTextWidth())
            return -1;
        return line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    }
    return -1;
}

/*
 * Serves held lines first, from the index ServeFrom set, then the stream's; ReadAhead copies each
 * text, since the reader's view lasts one read.
 */
#include "line_source.h"

bool LineSource::Next(PhysicalLine &line)
{
    if (next_ < held_.size()) {
        const HeldLine &held = held_[next_++];
        line = {held.Text, held.Number, held.TooLong};
        return true;
    }
    return reader_.Next(line);
}

bool LineSource::ReadAhead()
{
    PhysicalLine line;
    if (!reader_.Next(line))
        return false;
    held_.push_back({std::string(line.Text), line.Number, line.TooLong});
    return true;
}


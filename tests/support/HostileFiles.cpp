/*
 * Builds both hostile files in memory: the WAV from a fixed header, and the music by running the
 * real Vorbis encoder only for its three header packets, then writing hand-made one-byte audio
 * packets into the same Ogg stream.
 */
#include "support/HostileFiles.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstring>

std::string oversizedWav()
{
    // "RIFF", the RIFF length, "WAVE", "data" and 2 700 000 000 little-endian.
    const unsigned char bytes[20] = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E',
                                     'd', 'a', 't', 'a', 0x00, 0x0B, 0xEE, 0xA0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

namespace
{
void appendPages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    // Flush forces out a page even from a partly filled queue; pageout emits only pages the stream
    // counts as full, so several audio packets gather on one page.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}
} // namespace

std::string tinyPacketMusic(std::size_t packets)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 2, 44100, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);

    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    ogg_stream_packetin(&stream, &id);
    // Ogg Vorbis puts the identification header alone on the first page and ends a page after the
    // codebooks, so the audio starts on a page of its own.
    appendPages(stream, out, true);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    appendPages(stream, out, true);

    // Bit 0 clear: an audio packet; bit 1: mode 1, the encoder's long block;
    // every later bit zero: no window change and no floor in either channel,
    // a silent block.
    unsigned char silentLongBlock = 0x02;
    // The long block size halved: with a 2048-sample long block, each packet advances 1024 frames.
    const int modeBlockFrames = vorbis_info_blocksize(&info, 1) / 2;
    ogg_packet packet;
    std::memset(&packet, 0, sizeof(packet));
    packet.packet = &silentLongBlock;
    packet.bytes = 1;
    for (std::size_t i = 0; i < packets; ++i)
    {
        // Numbers 0 to 2 went to the three header packets.
        packet.packetno = static_cast<ogg_int64_t>(i) + 3;
        packet.granulepos = static_cast<ogg_int64_t>(i) * modeBlockFrames;
        packet.e_o_s = i + 1 == packets;
        ogg_stream_packetin(&stream, &packet);
        appendPages(stream, out, false);
    }
    appendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

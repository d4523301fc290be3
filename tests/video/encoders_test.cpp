#include "video/encoders.h"

#include "base/text.h"
#include "support/test_media.h"

namespace grove {
namespace {

const H264Settings kLive{.crf = 21, .preset = "ultrafast", .gop = 48, .live = true};
const H264Settings kArchive{.crf = 20, .preset = "fast", .gop = 120};

/// An ffmpeg that lists the encoders `listed`, of which those in `working` pass a test encode.
class StandInEncoders {
 public:
  StandInEncoders(std::string_view listed, std::string_view working)
      : ffmpeg_("ffmpeg", fmt::format(R"(echo "$*" >> '{}'
           if [ "$last" = -encoders ]; then
             echo ' V..... wrapper libx264 and libx265 as further words'
             for name in {}; do echo " V....D $name  its description"; done
             exit
           fi
           for name in {}; do case " $* " in *" $name "*) exit 0;; esac; done
           exit 1)",
                                      log_.string(), listed, working)) {}

  std::string h264(const H264Settings& settings) const { return join(encoders_.h264_encode_args(settings), " "); }
  std::string hevc(int crf) const { return join(encoders_.hevc_encode_args(crf), " "); }
  std::string runs() const { return read_file(log_); }

 private:
  TemporaryFolder folder_;
  Path log_ = folder_ / "runs";
  StandInTool ffmpeg_;
  VideoEncoders encoders_;
};

TEST(Encoders, SoftwareIsPreferredWithoutAnyTestEncode) {
  const StandInEncoders ffmpeg("h264_nvenc hevc_nvenc libx264 libx265", "h264_nvenc hevc_nvenc");
  EXPECT_EQ(ffmpeg.h264(kLive), "-c:v libx264 -preset ultrafast -crf 21 -g 48 -tune zerolatency");
  EXPECT_EQ(ffmpeg.h264(kArchive), "-c:v libx264 -preset fast -crf 20 -g 120 -profile:v high");
  EXPECT_EQ(ffmpeg.hevc(23), "-c:v libx265 -preset fast -crf 23 -tag:v hvc1");
  EXPECT_EQ(ffmpeg.runs(), "-hide_banner -encoders\n");
}

TEST(Encoders, TheFirstHardwareEncoderThatWorksIsTaken) {
  const struct {
    const char* working;
    const char* live;
    const char* archive;
    const char* hevc;
  } cases[] = {
      {"h264_nvenc h264_qsv hevc_nvenc hevc_mf",
       "-c:v h264_nvenc -profile:v high -preset p3 -rc vbr -cq 21 -b:v 3510k -maxrate 6143k -g 48",
       "-c:v h264_nvenc -profile:v high -preset p5 -rc vbr -cq 20 -b:v 5053k -maxrate 8843k -g 60",
       "-c:v hevc_nvenc -preset p5 -rc vbr -cq 23 -b:v 0 -g 120 -tag:v hvc1"},
      {"h264_qsv h264_amf hevc_qsv hevc_amf", "-c:v h264_qsv -profile:v high -global_quality 21 -maxrate 6143k -g 48",
       "-c:v h264_qsv -profile:v high -global_quality 20 -maxrate 8843k -g 60",
       "-c:v hevc_qsv -global_quality 23 -g 120 -tag:v hvc1"},
      {"h264_amf hevc_amf", "-c:v h264_amf -profile:v high -quality speed -rc vbr_peak -b:v 3510k -maxrate 6143k -g 48",
       "-c:v h264_amf -profile:v high -quality quality -rc cqp -qp_i 26 -qp_p 28 -g 120",
       "-c:v hevc_amf -quality quality -rc cqp -qp_i 26 -qp_p 28 -g 120 -tag:v hvc1"},
      {"hevc_mf", "-c:v h264_mf -rate_control pc_vbr -b:v 3510k -maxrate 6143k -g 48 -scenario live_streaming",
       "-c:v h264_mf -rate_control pc_vbr -b:v 5053k -maxrate 8843k -g 60 -scenario archive",
       "-c:v hevc_mf -rate_control quality -quality 61 -tag:v hvc1"},
  };
  for (const auto& expected : cases) {
    const StandInEncoders ffmpeg("h264_nvenc h264_qsv h264_amf hevc_nvenc hevc_qsv hevc_amf hevc_mf", expected.working);
    EXPECT_EQ(ffmpeg.h264(kLive), expected.live);
    EXPECT_EQ(ffmpeg.h264(kArchive), expected.archive);
    EXPECT_EQ(ffmpeg.hevc(23), expected.hevc);
  }
}

TEST(Encoders, OnlyListedEncodersAreTestedAndOnlyOnce) {
  const StandInEncoders ffmpeg("h264_qsv hevc_amf", "");
  const std::string fallback = "-c:v h264_mf -rate_control pc_vbr -b:v 3829k -maxrate 6701k -g 60 -scenario archive";
  EXPECT_EQ(ffmpeg.hevc(23), fallback);
  EXPECT_EQ(ffmpeg.hevc(23), fallback);
  EXPECT_EQ(
      ffmpeg.runs(),
      "-hide_banner -encoders\n"
      "-v error -f lavfi -i color=c=black:s=256x144:d=0.1:r=30 -frames:v 3 -c:v hevc_amf -pix_fmt yuv420p -f null -\n"
      "-v error -f lavfi -i color=c=black:s=256x144:d=0.1:r=30 -frames:v 2 -c:v h264_qsv -pix_fmt yuv420p -f null -\n");
}

TEST(Encoders, RatesFollowSizeAndQualityWithinBounds) {
  const StandInEncoders ffmpeg("hevc_mf", "hevc_mf");
  const auto scaled = [&](int crf, std::uint64_t width, std::uint64_t height) {
    return ffmpeg.h264({.crf = crf, .scale_by_size = true, .pixels = width * height});
  };
  EXPECT_THAT(scaled(20, 1920, 1080), HasSubstr("-b:v 5053k -maxrate 8843k"));
  EXPECT_THAT(scaled(16, 3840, 2160), HasSubstr("-b:v 22168k -maxrate 36000k"));
  EXPECT_THAT(scaled(34, 640, 360), HasSubstr("-b:v 1200k -maxrate 2100k"));
  EXPECT_THAT(ffmpeg.h264({.crf = 40}), HasSubstr("-b:v 1385k -maxrate 2424k"));
  EXPECT_THAT(ffmpeg.hevc(0), HasSubstr("-quality 95"));
  EXPECT_THAT(ffmpeg.hevc(40), HasSubstr("-quality 25"));
}

}  // namespace
}  // namespace grove

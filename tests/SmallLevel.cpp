#include "SmallLevel.h"

#include <filesystem>
#include <string>

namespace testdata {

namespace {

// 2400 by 1200 in tiles of 600: wide enough for the first hint zone at x 1200.
const char* const testLevel = R"(<LEVEL>
  <TITLE>Test</TITLE>
  <WIDTH>2400</WIDTH>
  <HEIGHT>1200</HEIGHT>
  <TILES><WIDTH>600</WIDTH><HEIGHT>600</HEIGHT></TILES>
  <SNOWFLAKE><WIDTH>20</WIDTH><HEIGHT>20</HEIGHT><VELOCITY_X>5</VELOCITY_X><VELOCITY_Y>0</VELOCITY_Y></SNOWFLAKE>
  <STARTPOINT><X>200</X><Y>100</Y></STARTPOINT>
  <ENDPOINT><X>2200</X><Y>1000</Y></ENDPOINT>
  <CHECKPOINT><TYPE>northpole</TYPE><X>2200</X><Y>1000</Y><WIDTH>60</WIDTH><HEIGHT>60</HEIGHT></CHECKPOINT>
  <CHECKPOINT><TYPE>icecube</TYPE><X>400</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></CHECKPOINT>
  <OBSTACLE><TYPE>fire</TYPE><X>1000</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <OBSTACLE><TYPE>heater</TYPE><X>700</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <OBSTACLE><TYPE>star</TYPE><X>1000</X><Y>600</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <BACKGROUNDOBJECT><TYPE>northpole</TYPE><X>100</X><Y>1000</Y><WIDTH>60</WIDTH><HEIGHT>60</HEIGHT><ALPHA>300</ALPHA></BACKGROUNDOBJECT>
</LEVEL>
)";

const char* const pictures[] = {
    "snow4c.png", "snow3hurt2.png", "snow3veryhurt.png", "firefs.png", "fire2fs.png", "fire3fs.png",
    "icesmall.png", "polefs.png", "polefs2.png", "cloudfix.png", "star.png", "star2.png", "fade_overlay.png",
    "skybg2.png", "impulse_msg_1.png", "impulse_msg_2.png", "impulse_msg_3.png", "intro1.png", "intro2.png",
    "intro3b.png", "intro4.png", "intro5.png", "intro6.png", "hurt_prompt2.png", "aah.png",
    // what a player with a mouse sees in place of a tap
    "intro4_click.png", "impulse_msg_1_click.png", "impulse_msg_2_click.png", "impulse_msg_3_click.png"};

}  // namespace

void writeSmallLevel(const TempDataDir& data) {
    const ofColor white{255, 255, 255, 255};
    data.writeText("Levels/level1.xml", testLevel);
    for (const char* name : pictures) data.writePng(std::string("Textures/") + name, solid(4, 4, white));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string cell = std::to_string(r) + std::to_string(c) + ".png";
            data.writePng("Levels/Test/background" + cell, solid(6, 6, ofColor(40, 60, 120)));
            data.writePng("Levels/Test/map" + cell, solid(6, 6, ofColor(0, 0, 0, 0)));
        }
    std::filesystem::copy(std::string(BRINMOOR_DATA_DIR) + "Fonts", data.path() + "Fonts");
    // The journey's second level is the same small one under another title,
    // on the same tiles: "Play" goes on to it once the first is finished.
    std::string second = testLevel;
    second.replace(second.find("<TITLE>Test</TITLE>"), 19, "<TITLE>Second</TITLE>");
    data.writeText("Levels/level2.xml", second);
    std::filesystem::copy(data.path() + "Levels/Test", data.path() + "Levels/Second");
}

}  // namespace testdata

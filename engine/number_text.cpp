#include "engine/number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/faults.h"

namespace tarvelo {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// ---------------------------------------------------------------------------------------------
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// The bits of an extended value: a 64-bit significand with an explicit leading bit, then 15 bits of
// biased exponent and the sign.

constexpr int kExponentBias = 16383;
constexpr int kMinNormalExponent = 1 - kExponentBias;  // 2^-16382
constexpr int kLowestBitExponent = kMinNormalExponent - 63;  // the smallest denormal, 2^-16445

struct Unpacked {
  u64 significand;  // leading bit set, unless the value is zero
  int exponent;     // the value is significand * 2^exponent
};

void SplitBits(Extended x, u64& mantissa, unsigned& sign_exponent) {
  mantissa = x.Significand();
  sign_exponent = x.SignExponent();
}

constexpr Extended JoinBits(u64 mantissa, unsigned biased_exponent) {
  return Extended::FromBits(static_cast<std::uint16_t>(biased_exponent), mantissa);
}

// The magnitude of a finite non-zero x as a normalised significand and a binary exponent.
Unpacked UnpackMagnitude(u64 mantissa, unsigned biased_exponent) {
  const int shift = std::countl_zero(mantissa);
  // A zero biased exponent is a denormal: it scales like exponent 1, without the leading bit.
  const int exponent = (biased_exponent == 0 ? 1 : static_cast<int>(biased_exponent)) - kExponentBias - 63;
  return {mantissa << shift, exponent - shift};
}

// ---------------------------------------------------------------------------------------------
// Powers of ten.

// 10^0 .. 10^27 are exact in extended (5^27 < 2^64), so scaling by them rounds only once.
constexpr int kMaxExactPower = 27;
constexpr std::array<Extended, kMaxExactPower + 1> kExactPowers = [] {
  std::array<Extended, kMaxExactPower + 1> p{};
  // 10^k = 5^k * 2^k, and 5^k fits the significand.
  u64 five = 1;
  for (int k = 0; k <= kMaxExactPower; ++k) {
    const int shift = std::countl_zero(five);
    p[k] = JoinBits(five << shift, static_cast<unsigned>(kExponentBias + 63 - shift + k));
    five *= 5;
  }
  return p;
}();

constexpr std::array<u64, 20> kIntegerPowers = [] {
  std::array<u64, 20> p{};
  u64 x = 1;
  for (auto& e : p) {
    e = x;
    x *= 10;
  }
  return p;
}();

// A power of ten as a 128-bit significand (leading bit set) and a binary exponent: 10^k = w * 2^f.
struct Wide {
  u128 w;
  int f;
};

// 10^k for k = 56*j is the top 128 bits of the exact value, rounded to nearest.
constexpr int kCoarseStep = 56;
constexpr int kCoarseFirst = -178;
struct CoarseEntry {
  u64 high;
  u64 low;
  int f;
};
constexpr CoarseEntry kCoarse[] = {
    {0x81dab47e97e1dc62u, 0x23c106e06947e39bu, -33240},  // 1e-9968
    {0x84658edf960c6367u, 0x7ef7e9203748628au, -33054},  // 1e-9912
    {0x86fd2771ac037387u, 0x4be0f2e273a9d846u, -32868},  // 1e-9856
    {0x89a1be1389f2c1d2u, 0x70abfa26796976f5u, -32682},  // 1e-9800
    {0x8c5393e400984330u, 0xfeb4296bf678d5d5u, -32496},  // 1e-9744
    {0x8f12eb4845cd1b72u, 0xd024df23e58e099cu, -32310},  // 1e-9688
    {0x91e007f25878c396u, 0x51da71f183b9268cu, -32124},  // 1e-9632
    {0x94bb2ee7848bdc4bu, 0x2b49eddab29bbefdu, -31938},  // 1e-9576
    {0x97a4a68707a336eau, 0x7c3fdebeb3047cebu, -31752},  // 1e-9520
    {0x9a9cb690d6f6c3c6u, 0x0ef39ccc7adebe5cu, -31566},  // 1e-9464
    {0x9da3a82c873b4918u, 0x969244de92e68c17u, -31380},  // 1e-9408
    {0xa0b9c5f057210a59u, 0xd57f8a87e4482f1fu, -31194},  // 1e-9352
    {0xa3df5be85d1cdc92u, 0xd55e7ecfb814a30eu, -31008},  // 1e-9296
    {0xa714b79dd92c89dau, 0x4b4b2b679ab2254cu, -30822},  // 1e-9240
    {0xaa5a281eab4adcb3u, 0x85be4a49690a5227u, -30636},  // 1e-9184
    {0xadaffe04ef4b33f8u, 0x2c1039617357e482u, -30450},  // 1e-9128
    {0xb1168b7ebed81995u, 0xa9dae0c1311b873eu, -30264},  // 1e-9072
    {0xb48e24561a540213u, 0x0f0817bb15c096bdu, -30078},  // 1e-9016
    {0xb8171df8f95f18e5u, 0xe93a7ff66519ed6eu, -29892},  // 1e-8960
    {0xbbb1cf8183c8ce70u, 0x5ad068ef63f9b77du, -29706},  // 1e-8904
    {0xbf5e91be73b7c076u, 0x7b910e3da768f7a6u, -29520},  // 1e-8848
    {0xc31dbf3ba1d68d4cu, 0xbaee40b5cc81491au, -29334},  // 1e-8792
    {0xc6efb44abc582d56u, 0x47e6ed9ddbe26ab6u, -29148},  // 1e-8736
    {0xcad4cf0c29aa8e05u, 0x151f9c7a4225ded0u, -28962},  // 1e-8680
    {0xcecd6f7817b25dd2u, 0x8247c28386aeb5e4u, -28776},  // 1e-8624
    {0xd2d9f767b86f41ffu, 0x9d2d336d87931f30u, -28590},  // 1e-8568
    {0xd6faca9eacec0dbfu, 0xeaf6873c0c855a84u, -28404},  // 1e-8512
    {0xdb304ed49f63072du, 0x6c45ea4cadda3d96u, -28218},  // 1e-8456
    {0xdf7aebbf0d82d175u, 0xe0a00d2ac2cfdb68u, -28032},  // 1e-8400
    {0xe3db0b1b43c53588u, 0x1fcd54d290288cb0u, -27846},  // 1e-8344
    {0xe85118b88acdbb96u, 0xd588b4ccdab5478au, -27660},  // 1e-8288
    {0xecdd828287cad880u, 0x6342dba651f9621bu, -27474},  // 1e-8232
    {0xf180b88bd0d95b08u, 0xcae0577720a59d10u, -27288},  // 1e-8176
    {0xf63b2d18b66ec64bu, 0x44abf7387ad9ce80u, -27102},  // 1e-8120
    {0xfb0d54aa42d46158u, 0xd91597ec48ca11b4u, -26916},  // 1e-8064
    {0xfff7a60970c1f81du, 0xc54d3660f671a51au, -26730},  // 1e-8008
    {0x827d4d294d164bf0u, 0x67da260e68d1835bu, -26543},  // 1e-7952
    {0x850b568090317d40u, 0x5c3d3a0f9af41de2u, -26357},  // 1e-7896
    {0x87a62dfda74b6bc0u, 0xf65ef089c0720c64u, -26171},  // 1e-7840
    {0x8a4e13cf3bfbf8c8u, 0xba3ce29eba94b7acu, -25985},  // 1e-7784
    {0x8d034965a945b972u, 0x25e9f5ab60fb4a6cu, -25799},  // 1e-7728
    {0x8fc6117947f801acu, 0x9deb735c1c5d9a2du, -25613},  // 1e-7672
    {0x9296b010daa27c87u, 0x6f23df854becd64fu, -25427},  // 1e-7616
    {0x95756a8819b88be5u, 0x4f75708fe62fb4a1u, -25241},  // 1e-7560
    {0x986287966085c2d6u, 0xfe9157098ddf40fdu, -25055},  // 1e-7504
    {0x9b5e4f557b97f672u, 0xda60fbcfd30470cau, -24869},  // 1e-7448
    {0x9e690b489946996bu, 0x396466e6a3a02fa6u, -24683},  // 1e-7392
    {0xa18306635d025f35u, 0x82a18a861b08cb6bu, -24497},  // 1e-7336
    {0xa4ac8d11161b7c99u, 0x2d65d7b3449e4a86u, -24311},  // 1e-7280
    {0xa7e5ed3c1ab0454au, 0x8fb886571393b486u, -24125},  // 1e-7224
    {0xab2f76554779611du, 0xc2f29c2da72a8c6bu, -23939},  // 1e-7168
    {0xae89795ba52c5fb7u, 0xaa0c7e8a8c144e60u, -23753},  // 1e-7112
    {0xb1f448e434310fc5u, 0xba234945a7165fb0u, -23567},  // 1e-7056
    {0xb5703921df69af09u, 0xaf0904df60138766u, -23381},  // 1e-7000
    {0xb8fd9fed96d1cb47u, 0xb5b0762d0a8c9520u, -23195},  // 1e-6944
    {0xbc9cd4ce92bb81c0u, 0x76c4d3ebd4c138f3u, -23009},  // 1e-6888
    {0xc04e3102c076b3b3u, 0x47067476f5ab79a5u, -22823},  // 1e-6832
    {0xc4120f875931c2cfu, 0xece8b4b0f84e9d0du, -22637},  // 1e-6776
    {0xc7e8cd21a3e778e5u, 0x1a0b8f58da6db5a6u, -22451},  // 1e-6720
    {0xcbd2c867e331e2ddu, 0x0e688f772a2d8a40u, -22265},  // 1e-6664
    {0xcfd061ca6fde20a2u, 0xf331964d3c06c71cu, -22079},  // 1e-6608
    {0xd3e1fb9d01217a41u, 0x6cf5375486c37892u, -21893},  // 1e-6552
    {0xd807fa2023546ed7u, 0xd1e439679b03b6d1u, -21707},  // 1e-6496
    {0xdc42c38ade1cec53u, 0x90485b69129625edu, -21521},  // 1e-6440
    {0xe092c0148af56f9cu, 0xf6f890dfb97f73b8u, -21335},  // 1e-6384
    {0xe4f859fedd03748au, 0x3b744dc60438263au, -21149},  // 1e-6328
    {0xe973fda01b345be3u, 0xf8baa6976c8e055bu, -20963},  // 1e-6272
    {0xee06196d8d9cc488u, 0x673434f7ca5ad47cu, -20777},  // 1e-6216
    {0xf2af1e061f1b43bdu, 0x7387108f9572ed81u, -20591},  // 1e-6160
    {0xf76f7e3d3444707fu, 0x2fe9b2a79b5590a6u, -20405},  // 1e-6104
    {0xfc47af25b8a3568bu, 0xd2ce38a5af0528b5u, -20219},  // 1e-6048
    {0x809c140eb1af504bu, 0x7686fd3de97a70a8u, -20032},  // 1e-5992
    {0x8320b16c1a2c0ef5u, 0xc87d92fb5a980ad6u, -19846},  // 1e-5936
    {0x85b1edb61570dbaeu, 0x144cc642aaab2a99u, -19660},  // 1e-5880
    {0x8850082e9b94391au, 0x51eac70d52481fb2u, -19474},  // 1e-5824
    {0x8afb4154b3bde340u, 0x83a75683b53dd3e5u, -19288},  // 1e-5768
    {0x8db3daeaa94ea875u, 0x3a8c36041d96540au, -19102},  // 1e-5712
    {0x907a17fc6025641eu, 0xc03962e89e5257deu, -18916},  // 1e-5656
    {0x934e3ce5c89d0df7u, 0x5c9b3082075e760du, -18730},  // 1e-5600
    {0x96308f5973e2de1cu, 0xb723f0a9f92ececau, -18544},  // 1e-5544
    {0x992156674946a32bu, 0x9321beb563133a93u, -18358},  // 1e-5488
    {0x9c20da835d2a9432u, 0xd1a2ce9103003bebu, -18172},  // 1e-5432
    {0x9f2f658cea3b24bcu, 0xeddb8bd5b1dd7ed8u, -17986},  // 1e-5376
    {0xa24d42d56d9aaddbu, 0xcfe18cbdc2ee807cu, -17800},  // 1e-5320
    {0xa57abf27e6b01c59u, 0x212cc57155e74624u, -17614},  // 1e-5264
    {0xa8b828d03b4b4240u, 0x2a88bab6efeb03bcu, -17428},  // 1e-5208
    {0xac05cfa2c0d4e93au, 0x2f429fb34aa4097au, -17242},  // 1e-5152
    {0xaf640503eb445401u, 0x60585340c95a25f8u, -17056},  // 1e-5096
    {0xb2d31bf022977fd8u, 0xbf034c011f5000deu, -16870},  // 1e-5040
    {0xb6536903bf8f2bdau, 0x2b55c9e70e00c558u, -16684},  // 1e-4984
    {0xb9e5428330737362u, 0xbddb2dfde3f8a6e3u, -16498},  // 1e-4928
    {0xbd89006346a9a34du, 0x88227fdfc13ab53eu, -16312},  // 1e-4872
    {0xc13efc51ade7df64u, 0xe05fe4207ca3d508u, -16126},  // 1e-4816
    {0xc50791bd8dd72edbu, 0x3c55f3f947fef0e9u, -15940},  // 1e-4760
    {0xc8e31de056f89c19u, 0x0915564d8ab057eeu, -15754},  // 1e-4704
    {0xccd1ffc6bba63e21u, 0x801e38463183fc89u, -15568},  // 1e-4648
    {0xd0d49859d60d40a3u, 0xcfadf6b2aa7c4f44u, -15382},  // 1e-4592
    {0xd4eb4a687c0253e8u, 0x9e601e707a2c3488u, -15196},  // 1e-4536
    {0xd9167ab0c1965798u, 0xa8edffdccfe4db4cu, -15010},  // 1e-4480
    {0xdd568fe9ab559344u, 0xb17cd86e7fcece75u, -14824},  // 1e-4424
    {0xe1abf2cd11206610u, 0x1151250681d59706u, -14638},  // 1e-4368
    {0xe6170e21b2910457u, 0x025a8e1e5dbb41d6u, -14452},  // 1e-4312
    {0xea984ec57de69f13u, 0x66e849253e5da0c2u, -14266},  // 1e-4256
    {0xef3023b80a732d93u, 0xf5a7800f23ef67b8u, -14080},  // 1e-4200
    {0xf3defe25478e074au, 0x0e85fc7f4edbd3cbu, -13894},  // 1e-4144
    {0xf8a551706112897cu, 0x4268a54f70bd28c5u, -13708},  // 1e-4088
    {0xfd83933eda772c0bu, 0x5052e9289f0f2333u, -13522},  // 1e-4032
    {0x813d1dc1f0c754d6u, 0x01b02378a405b421u, -13335},  // 1e-3976
    {0x83c4e245ed051dc1u, 0xb782db1fc6aba49bu, -13149},  // 1e-3920
    {0x86595584116caf3cu, 0x4250be2eeba87d15u, -12963},  // 1e-3864
    {0x88fab70d8b44952au, 0x3f1f93f1943ca9b6u, -12777},  // 1e-3808
    {0x8ba947b223e5783eu, 0x2c87f18b39478aa3u, -12591},  // 1e-3752
    {0x8e6549867da7d11au, 0x4054f5360249ebd1u, -12405},  // 1e-3696
    {0x912effea7015b2c5u, 0xc1187fa0c18adbbeu, -12219},  // 1e-3640
    {0x9406af8f83fd6265u, 0x4b4de34e0ebc3e06u, -12033},  // 1e-3584
    {0x96ec9e7f9004839bu, 0xac73f0226eff5ea1u, -11847},  // 1e-3528
    {0x99e11423765ec1d0u, 0x2184706ea46a4c38u, -11661},  // 1e-3472
    {0x9ce4594a044e0f1bu, 0xddadb80577b906beu, -11475},  // 1e-3416
    {0x9ff6b82ef415d222u, 0x60dbd8aa443b560fu, -11289},  // 1e-3360
    {0xa3187c82120dace6u, 0x7401c6f091f87727u, -11103},  // 1e-3304
    {0xa649f36e8583e81au, 0x4d5b32f713d7f477u, -10917},  // 1e-3248
    {0xa98b6ba23e2300c7u, 0xb4b39dd9ddb8d317u, -10731},  // 1e-3192
    {0xacdd3555869159d1u, 0xec41c1793d69d0d1u, -10545},  // 1e-3136
    {0xb03fa252bd05a815u, 0x3ca5a7540d9d56c9u, -10359},  // 1e-3080
    {0xb3b305fe328e571fu, 0x92e1bc1fbb33f18du, -10173},  // 1e-3024
    {0xb737b55e31cdde04u, 0xa908fd4a88728b6bu, -9987},  // 1e-2968
    {0xbace07232df1c802u, 0x7c4c65d15c614c56u, -9801},  // 1e-2912
    {0xbe7653b01aae13e5u, 0xef84cc99cb4c5d18u, -9615},  // 1e-2856
    {0xc230f522ee0a7fc2u, 0xcfc147ade4843a24u, -9429},  // 1e-2800
    {0xc5fe475d4cd35cffu, 0x4668677d5f46c29cu, -9243},  // 1e-2744
    {0xc9dea80d6283a34cu, 0x474b3cb1fe1d6a80u, -9057},  // 1e-2688
    {0xcdd276b6e582284fu, 0xd6ea3b733029ef0cu, -8871},  // 1e-2632
    {0xd1da14bc489025eau, 0x3736730a9e47fef9u, -8685},  // 1e-2576
    {0xd5f5e5681a4b9285u, 0x3d24e68dc1027247u, -8499},  // 1e-2520
    {0xda264df693ac3e30u, 0x742ab8f3864562c9u, -8313},  // 1e-2464
    {0xde6bb59f56672cdau, 0x8c119f3680212414u, -8127},  // 1e-2408
    {0xe2c6859f5c284230u, 0x43190b523f872b9du, -7941},  // 1e-2352
    {0xe7372943179706fcu, 0x2a0969bf88679396u, -7755},  // 1e-2296
    {0xebbe0df0c8201ac5u, 0x131565be33dda91au, -7569},  // 1e-2240
    {0xf05ba3330181c750u, 0xccfb1cc2ef1f44dfu, -7383},  // 1e-2184
    {0xf5105ac3681f2716u, 0x5f8385b3a882ff4cu, -7197},  // 1e-2128
    {0xf9dca895a3226409u, 0x166c15f456786c27u, -7011},  // 1e-2072
    {0xfec102e2857bc1f9u, 0x6c656c3b1f2c9d92u, -6825},  // 1e-2016
    {0x81def119b76837c8u, 0xfa70b9a2ca60b004u, -6638},  // 1e-1960
    {0x8469e0b6f2b8bd9bu, 0x6a22490e8e9ec98cu, -6452},  // 1e-1904
    {0x87018eefb53c6325u, 0x69138459b0fa72d4u, -6266},  // 1e-1848
    {0x89a63ba4c497b50eu, 0x6c83ad1260ff20f5u, -6080},  // 1e-1792
    {0x8c5827f711735b46u, 0xd82ef2860273de8eu, -5894},  // 1e-1736
    {0x8f17964dfc3961f2u, 0x416d7f9ab1e67580u, -5708},  // 1e-1680
    {0x91e4ca5db93dbfecu, 0x56700866b85d57ffu, -5522},  // 1e-1624
    {0x94c0092dd4ef9511u, 0x43cf71d5c4fd7868u, -5336},  // 1e-1568
    {0x97a9991fd8b3afc0u, 0x387898a6e22f821cu, -5150},  // 1e-1512
    {0x9aa1c1f6110c0dd0u, 0x8f8857e875e7774fu, -4964},  // 1e-1456
    {0x9da8ccda75b341b5u, 0xa5c58d5f91a476d8u, -4778},  // 1e-1400
    {0xa0bf0465b455e921u, 0x6e1f7f1642ebaac8u, -4592},  // 1e-1344
    {0xa3e4b4a65e97b76au, 0xfad2be1679765f27u, -4406},  // 1e-1288
    {0xa71a2b283c14fba6u, 0x800cfab80c4e2eb1u, -4220},  // 1e-1232
    {0xaa5fb6fbc115010bu, 0x850b0c5976b21028u, -4034},  // 1e-1176
    {0xadb5a8bdaaa53051u, 0x61363686961a41e5u, -3848},  // 1e-1120
    {0xb11c529ec0d87268u, 0xc6f075c4b81fc72du, -3662},  // 1e-1064
    {0xb494086bbfea00c3u, 0xb4e4be5b6455ef96u, -3476},  // 1e-1008
    {0xb81d1f9569068d8eu, 0x24d256c540a50309u, -3290},  // 1e-952
    {0xbbb7ef38bb827f2du, 0x6d4aa5b50bb5dc0du, -3104},  // 1e-896
    {0xbf64d0275747de70u, 0x925624c0d7d93317u, -2918},  // 1e-840
    {0xc3241cf0094a8e70u, 0x8e5a2e5116baf191u, -2732},  // 1e-784
    {0xc6f631e782d57096u, 0xb0560c246f90e9e8u, -2546},  // 1e-728
    {0xcadb6d313c8736fcu, 0x2ffff1289a804c5bu, -2360},  // 1e-672
    {0xced42ec885d9dbbeu, 0xa855e127113c887cu, -2174},  // 1e-616
    {0xd2e0d889c213fd60u, 0xe00bad8dfc0d8c8eu, -1988},  // 1e-560
    {0xd701ce3bd387bf47u, 0xc654d07271e6c3a0u, -1802},  // 1e-504
    {0xdb377599b6074244u, 0x84c663cee6b86e7cu, -1616},  // 1e-448
    {0xdf82365c497b5453u, 0xcb285ceb2fed040eu, -1430},  // 1e-392
    {0xe3e27a444d8d98b7u, 0xfd1b1b2308169b25u, -1244},  // 1e-336
    {0xe858ad248f5c22c9u, 0xd1b3400f8f9cff69u, -1058},  // 1e-280
    {0xece53cec4a314ebdu, 0xa4f8bf5635246428u, -872},  // 1e-224
    {0xf18899b1bc3f8ca1u, 0xdc44e6c3cb279ac2u, -686},  // 1e-168
    {0xf64335bcf065d37du, 0x4d4617b5ff4a16d6u, -500},  // 1e-112
    {0xfb158592be068d2eu, 0xeed6e2f0f0d56713u, -314},  // 1e-56
    {0x8000000000000000u, 0x0000000000000000u, -127},  // 1e0
    {0x82818f1281ed449fu, 0xbff8f10e7a8921a4u, 59},  // 1e56
    {0x850fadc09923329eu, 0x03e2cf6bc604ddb0u, 245},  // 1e112
    {0x87aa9aff79042286u, 0x90fb44d2f05d0843u, 431},  // 1e168
    {0x8a5296ffe33cc92fu, 0x82bd6b70d99aaa70u, 617},  // 1e224
    {0x8d07e33455637eb2u, 0xdb0b487b6423e1e8u, 803},  // 1e280
    {0x8fcac257558ee4e6u, 0x213a4f0aa5e8a7b2u, 989},  // 1e336
    {0x929b7871de7f22b9u, 0x1c306f5d1b0b5fdfu, 1175},  // 1e392
    {0x957a4ae1ebf7f3d3u, 0xa7ea9c8838ce9437u, 1361},  // 1e448
    {0x9867806127ece4f4u, 0xbf1d49cacccd5e68u, 1547},  // 1e504
    {0x9b63610bb9243e46u, 0x655494c5c95d77f2u, 1733},  // 1e560
    {0x9e6e366733f85561u, 0x02e008393fd60b56u, 1919},  // 1e616
    {0xa1884b69ade24964u, 0x55e04dba4b3bd4deu, 2105},  // 1e672
    {0xa4b1ec80f47c84adu, 0x44b222741eb1ebbfu, 2291},  // 1e728
    {0xa7eb6799e8aec999u, 0x1cf4a5c3bc09fa6fu, 2477},  // 1e784
    {0xab350c27feb90accu, 0x3c4a575151b294ddu, 2663},  // 1e840
    {0xae8f2b2ce3d5dbe9u, 0x870a8d87239d8f35u, 2849},  // 1e896
    {0xb1fa17404a30e5e8u, 0xdd929f09c3eff5adu, 3035},  // 1e952
    {0xb5762497dbf17a9eu, 0x1931b583a9431d7eu, 3221},  // 1e1008
    {0xb903a90f561d25e2u, 0xe30db03e0f8dd286u, 3407},  // 1e1064
    {0xbca2fc30cc19f090u, 0x9eb5cb19647508c5u, 3593},  // 1e1120
    {0xc054773d149bf26bu, 0x24bd4c00042ad125u, 3779},  // 1e1176
    {0xc418753460cdcca9u, 0x7ea30dbd7ea479e3u, 3965},  // 1e1232
    {0xc7ef52defe87b751u, 0x764f4cf916b4deceu, 4151},  // 1e1288
    {0xcbd96ed6466cf081u, 0xbeb7fbdc1cbe8b37u, 4337},  // 1e1344
    {0xcfd7298db6cb9672u, 0xdce472c619aa3f63u, 4523},  // 1e1400
    {0xd3e8e55c3c1f43d0u, 0xe47defc14a406e50u, 4709},  // 1e1456
    {0xd80f0685a81b2a81u, 0xb7157c60a24a056au, 4895},  // 1e1512
    {0xdc49f3445824e360u, 0xfb0b98f6bbc4f0ccu, 5081},  // 1e1568
    {0xe09a13d30c2dba62u, 0xc6c6c1764e047e15u, 5267},  // 1e1624
    {0xe4ffd276eedce658u, 0x87e8dcfc09dbc33bu, 5453},  // 1e1680
    {0xe97b9b89d001dab3u, 0xb1a3642a8da3cf50u, 5639},  // 1e1736
    {0xee0ddd84924ab88cu, 0x2d4070f33b21ab7cu, 5825},  // 1e1792
    {0xf2b70909cd3fd35cu, 0xa2bf0c63a814e04fu, 6011},  // 1e1848
    {0xf77790f0a48a45ceu, 0x08f13995cf9c2748u, 6197},  // 1e1904
    {0xfc4fea4fd590b40au, 0x7a37993eb21444fbu, 6383},  // 1e1960
    {0x80a046447e3d49f1u, 0xb7b1ada9cdeba84eu, 6570},  // 1e2016
    {0x8324f8aa08d7d411u, 0x0cc6866c5d69b2ccu, 6756},  // 1e2072
    {0x85b64a659077660eu, 0x7fe2b4308dcbf1a4u, 6942},  // 1e2128
    {0x88547abb1d8e5bd9u, 0x1d73ef3eaac3c964u, 7128},  // 1e2184
    {0x8affca2bd1f88549u, 0x1e34291b1ef566c7u, 7314},  // 1e2240
    {0x8db87a7c1e56d873u, 0x9e9383d73d486882u, 7500},  // 1e2296
    {0x907eceba168949b3u, 0x9cc5ee51962c011au, 7686},  // 1e2352
    {0x93530b43e5e2c129u, 0x413407cfeeac9744u, 7872},  // 1e2408
    {0x963575ce63b6332du, 0x7efa7d29c44e11b7u, 8058},  // 1e2464
    {0x9926556bc8defe43u, 0x5a848859645d1c70u, 8244},  // 1e2520
    {0x9c25f29286e9ddb6u, 0x51edea897b34601fu, 8430},  // 1e2576
    {0x9f3497244186fca4u, 0xb50008d92529e91fu, 8616},  // 1e2632
    {0xa2528e74eaf101fcu, 0xf09e780bcc8238d9u, 8802},  // 1e2688
    {0xa580255203f84b47u, 0x3a5828869701a166u, 8988},  // 1e2744
    {0xa8bdaa0a0064fa44u, 0x8b231a70eb5444ceu, 9174},  // 1e2800
    {0xac0b6c73d065f8ccu, 0xfa1bde1f473556a5u, 9360},  // 1e2856
    {0xaf69bdf68fc6a740u, 0x7730e00421da4d55u, 9546},  // 1e2912
    {0xb2d8f1915ba88ca5u, 0x7f959cb702329d14u, 9732},  // 1e2968
    {0xb6595be34f821493u, 0x40c3a071220f5568u, 9918},  // 1e3024
    {0xb9eb5333aa272e9bu, 0x11c48d02b8326bd4u, 10104},  // 1e3080
    {0xbd8f2f7a1ba47d6du, 0x566765461bd2f61cu, 10290},  // 1e3136
    {0xc1454a673cb9b1ceu, 0xb889018e4f6e9a52u, 10476},  // 1e3192
    {0xc50dff6d30c3aefcu, 0xf85333a94848659fu, 10662},  // 1e3248
    {0xc8e9abc872eb2bc1u, 0x1a1aeae7cf8a9d3eu, 10848},  // 1e3304
    {0xccd8ae88cf70ad84u, 0x12e29f09d906160au, 11034},  // 1e3360
    {0xd0db689a89f2f9b1u, 0xdf7601457ca20b36u, 11220},  // 1e3416
    {0xd4f23ccfb1916df5u, 0xcbdcd02f23cc7690u, 11406},  // 1e3472
    {0xd91d8fe9a3d019ccu, 0x44289dd21b589d7bu, 11592},  // 1e3528
    {0xdd5dc8a2bf27f3f7u, 0x95aa118ec1d08318u, 11778},  // 1e3584
    {0xe1b34fb846321d04u, 0x72c4d2cad73b0a7bu, 11964},  // 1e3640
    {0xe61e8ff47461cda9u, 0xe20a88f1134f906du, 12150},  // 1e3696
    {0xea9ff638c54554e1u, 0xc7c91d5c341ed39eu, 12336},  // 1e3752
    {0xef37f1886f4b6690u, 0xf659ede2159a45edu, 12522},  // 1e3808
    {0xf3e6f313130ef0efu, 0x78d946bab954b82fu, 12708},  // 1e3864
    {0xf8ad6e3fa030bd15u, 0xc9b1474d8f89c26au, 12894},  // 1e3920
    {0xfd8bd8b770cb469eu, 0x6b1d2745340e7b15u, 13080},  // 1e3976
    {0x81415538ce493bd5u, 0xf22e502fcdd4bca2u, 13267},  // 1e4032
    {0x83c92edf425b292du, 0x7c1735fc3b813c8du, 13453},  // 1e4088
    {0x865db7a9ccd2839eu, 0x0367500a8e9a1790u, 13639},  // 1e4144
    {0x88ff2f2bade74531u, 0xc9ac50475e25293au, 13825},  // 1e4200
    {0x8badd636cc48b341u, 0x0879b2e5f6ee8b1du, 14011},  // 1e4256
    {0x8e69eee1f23f2be5u, 0x2f33c652bd12fab8u, 14197},  // 1e4312
    {0x9133bc8f2a130fe5u, 0xad6a6308a8e8b557u, 14383},  // 1e4368
    {0x940b83f23a55842au, 0x9dbaa465efe141a1u, 14569},  // 1e4424
    {0x96f18b1742aad751u, 0x888c9ab2fc5b3437u, 14755},  // 1e4480
    {0x99e6196979b978f1u, 0xba00864671d10540u, 14941},  // 1e4536
    {0x9ce977ba0ce3a0bdu, 0x61d59d402aae4feau, 15127},  // 1e4592
    {0x9ffbf04722750449u, 0x803c1cd864033781u, 15313},  // 1e4648
    {0xa31dcec2fef14b30u, 0xa28a151725a55e11u, 15499},  // 1e4704
    {0xa64f605b4e3352cdu, 0x5b8452af2302fe14u, 15685},  // 1e4760
    {0xa990f3c09110c544u, 0x82b84cabc828bf94u, 15871},  // 1e4816
    {0xace2d92db0390b59u, 0x8d29dd5122e4278du, 16057},  // 1e4872
    {0xb045626fb50a35e7u, 0x58f8fde02c03a6c7u, 16243},  // 1e4928
    {0xb3b8e2eda91a232du, 0xd950102978dbd100u, 16429},  // 1e4984
};
constexpr int kCoarseCount = static_cast<int>(sizeof kCoarse / sizeof kCoarse[0]);

// 10^i for i < 56 is exact in 128 bits (5^55 < 2^128).
constexpr std::array<Wide, kCoarseStep> kFine = [] {
  std::array<Wide, kCoarseStep> t{};
  u128 five = 1;
  for (int i = 0; i < kCoarseStep; ++i) {
    int bits = 0;
    while (bits < 128 && (five >> bits) != 0) ++bits;
    const int shift = 128 - bits;
    t[i] = {five << shift, i - shift};
    five *= 5;
  }
  return t;
}();

// The top 128 bits of a * b (both with their leading bit set), normalised; adds the dropped bit
// count to f.
u128 MultiplyHigh(u128 a, u128 b, int& f) {
  const u64 a1 = static_cast<u64>(a >> 64), a0 = static_cast<u64>(a);
  const u64 b1 = static_cast<u64>(b >> 64), b0 = static_cast<u64>(b);
  const u128 p00 = static_cast<u128>(a0) * b0;
  const u128 p01 = static_cast<u128>(a0) * b1;
  const u128 p10 = static_cast<u128>(a1) * b0;
  const u128 p11 = static_cast<u128>(a1) * b1;
  const u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
  const u128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  if (high >> 127) {
    f += 128;
    return high;
  }
  f += 127;
  return (high << 1) | (static_cast<u64>(mid) >> 63);
}

// 10^k to within 2^-126 of its value, for k in the span of the coarse table.
Wide PowerOfTen(int k) {
  const int j = (k >= 0 ? k / kCoarseStep : -((-k + kCoarseStep - 1) / kCoarseStep));
  const int i = k - j * kCoarseStep;
  const CoarseEntry& c = kCoarse[j - kCoarseFirst];
  Wide r{(static_cast<u128>(c.high) << 64) | c.low, c.f};
  if (i == 0) return r;
  r.f += kFine[i].f;
  r.w = MultiplyHigh(r.w, kFine[i].w, r.f);
  return r;
}

constexpr int kMinTablePower = kCoarseFirst * kCoarseStep;
constexpr int kMaxTablePower = (kCoarseFirst + kCoarseCount) * kCoarseStep - 1;

// m * 2^e * 10^k (m with its leading bit set) rounded once to extended, ties to even: +infinity
// beyond the extended range, a denormal or zero below it. The power of ten is carried to 126 bits,
// so the result is the correctly rounded product except within 2^-125 of a last-bit tie.
Extended ScaleByPowerOfTen(u64 m, int e, int k) {
  const Wide p = PowerOfTen(k);
  const u128 low = static_cast<u128>(m) * static_cast<u64>(p.w);
  u128 high = static_cast<u128>(m) * static_cast<u64>(p.w >> 64) + (low >> 64);
  u64 rest = static_cast<u64>(low);
  // The product is high * 2^64 + rest, at least 2^190.
  int top = e + p.f + 191;  // binary exponent of the leading bit
  if (!(high >> 127)) {
    high = (high << 1) | (rest >> 63);
    rest <<= 1;
    --top;
  }
  const u64 lead = static_cast<u64>(high >> 64);
  const bool below_lead = static_cast<u64>(high) != 0 || rest != 0;

  if (top > kExponentBias) return kInfinity;
  // Significant bits that survive: 64 for a normal result, fewer for a denormal one.
  const int kept = top >= kMinNormalExponent ? 64 : top - kLowestBitExponent + 1;
  if (kept < 0) return 0;
  u64 q;
  bool half, sticky;
  if (kept == 64) {
    q = lead;
    half = (static_cast<u64>(high) >> 63) != 0;
    sticky = (static_cast<u64>(high) << 1) != 0 || rest != 0;
  } else if (kept == 0) {
    q = 0;
    half = true;
    sticky = (lead << 1) != 0 || below_lead;
  } else {
    const int drop = 64 - kept;
    q = lead >> drop;
    half = ((lead >> (drop - 1)) & 1) != 0;
    sticky = (lead & ((u64{1} << (drop - 1)) - 1)) != 0 || below_lead;
  }
  if (half && (sticky || (q & 1))) ++q;

  if (kept == 64) {
    if (q == 0) {  // carried out of the significand
      q = u64{1} << 63;
      ++top;
      if (top > kExponentBias) return kInfinity;
    }
    return JoinBits(q, static_cast<unsigned>(top + kExponentBias));
  }
  // A denormal that rounds up to 2^-16382 is the smallest normal number.
  return JoinBits(q, (q >> 63) ? 1u : 0u);
}

// floor(e * log10(2)), exact for |e| < 16600.
int FloorLog10OfPowerOfTwo(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32);
}

// ---------------------------------------------------------------------------------------------
// Writing.

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the 15 digits of n (10^14 <= n < 10^15), as two independent halves of 7 and 8 digits.
void WriteFifteenDigits(u64 n, char* out) {
  std::uint32_t high = static_cast<std::uint32_t>(n / 100000000);
  std::uint32_t low = static_cast<std::uint32_t>(n % 100000000);
  out[6] = static_cast<char>('0' + high % 10);
  high /= 10;
  for (int i = 4; i >= 0; i -= 2) {
    const unsigned high_pair = high % 100 * 2;
    high /= 100;
    out[i] = kDigitPairs[high_pair];
    out[i + 1] = kDigitPairs[high_pair + 1];
  }
  for (int i = 13; i >= 7; i -= 2) {
    const unsigned low_pair = low % 100 * 2;
    low /= 100;
    out[i] = kDigitPairs[low_pair];
    out[i + 1] = kDigitPairs[low_pair + 1];
  }
}

// The 18 leading digits of m = significand * 2^exponent, rounded ties to even, and its decimal
// exponent X (10^(X-1) <= m < 10^X before rounding; one more when rounding carries to 10^18).
u64 EighteenDigits(Unpacked m, int& x) {
  constexpr u64 kTenTo17 = 100000000000000000u, kTenTo18 = 1000000000000000000u;
  // Whole numbers below 2^64 get their digits exactly.
  if (m.exponent <= 0 && m.exponent >= -63 &&
      (m.exponent == 0 || (m.significand & ((u64{1} << -m.exponent) - 1)) == 0)) {
    const u64 n = m.significand >> -m.exponent;
    int digits = FloorLog10OfPowerOfTwo(63 - std::countl_zero(n)) + 1;
    if (digits < 20 && n >= kIntegerPowers[digits]) ++digits;
    x = digits;
    if (digits <= 18) return n * kIntegerPowers[18 - digits];
    const u64 unit = kIntegerPowers[digits - 18];
    u64 q = n / unit;
    const u64 r = n % unit;
    if (r > unit / 2 || (r == unit / 2 && (q & 1))) ++q;
    if (q == kTenTo18) {
      q = kTenTo17;
      ++x;
    }
    return q;
  }
  // Otherwise scale to 18 integer digits in extended and round that to an integer.
  x = FloorLog10OfPowerOfTwo(m.exponent + 63) + 1;  // X or X - 1
  auto scaled = [&](int s) -> Extended {
    if (s >= -kMaxExactPower && s <= kMaxExactPower) {
      const Extended magnitude = JoinBits(m.significand, static_cast<unsigned>(m.exponent + 63 + kExponentBias));
      return s >= 0 ? magnitude * kExactPowers[s] : magnitude / kExactPowers[-s];
    }
    return ScaleByPowerOfTen(m.significand, m.exponent, s);
  };
  Extended v = scaled(18 - x);
  if (v >= static_cast<Extended>(kTenTo18)) {
    ++x;
    v = scaled(18 - x);
  }
  // v lies within [10^17 - 1, 10^18]: adding 2^63 rounds it to an integer, ties to even, and
  // leaves that integer in the low bits of the significand.
  u64 q;
  unsigned sign_exponent;
  SplitBits(v + Extended(u64{1} << 63), q, sign_exponent);
  q -= u64{1} << 63;
  if (q >= kTenTo18) {
    q = kTenTo17;
    ++x;
  }
  return q;
}

std::string SpecialText(bool negative, u64 mantissa) {
  if ((mantissa << 1) != 0) return "NAN";
  return negative ? "-INF" : "INF";
}

// ---------------------------------------------------------------------------------------------
// Reading.

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Eight characters at once, as a little-endian word: are they all digits, and their value.
bool AreEightDigits(u64 chunk) {
  return (((chunk + 0x4646464646464646u) | (chunk - 0x3030303030303030u)) & 0x8080808080808080u) == 0;
}
u64 EightDigitsValue(u64 chunk) {
  chunk -= 0x3030303030303030u;
  chunk = chunk * 10 + (chunk >> 8);  // pairs
  constexpr u64 kMask = 0x000000FF000000FFu;
  return (((chunk & kMask) * (100 + (u64{1000000} << 32))) + (((chunk >> 16) & kMask) * (1 + (u64{10000} << 32)))) >> 32;
}

// The digits read so far as one integer: exactly in 64 bits while it fits, then in extended,
// ten times the value plus the digit, each step rounded, just as extended arithmetic reads it
// from the start (every integer below 2^64 is exact in extended).
struct DigitAccumulator {
  u64 exact = 0;
  Extended wide = 0;
  bool is_wide = false;

  // Reads a run of digits; false once the value has left the extended range.
  bool Read(const char*& p, const char* end) {
    if (!is_wide) {
      constexpr u64 kEightZeros = 0x3030303030303030u;
      while (exact == 0 && end - p >= 16) {  // leading zeros change nothing
        u64 first, second;
        std::memcpy(&first, p, 8);
        std::memcpy(&second, p + 8, 8);
        if ((first ^ kEightZeros) | (second ^ kEightZeros)) break;
        p += 16;
      }
      // Below 10^11 eight more digits still fit.
      while (end - p >= 8 && exact < 100000000000u) {
        u64 chunk;
        std::memcpy(&chunk, p, 8);
        if (!AreEightDigits(chunk)) break;
        exact = exact * 100000000 + EightDigitsValue(chunk);
        p += 8;
      }
      constexpr u64 kLastSafe = std::numeric_limits<u64>::max() / 10;  // max = 10 * kLastSafe + 5
      for (; p != end && IsDigit(*p); ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        if (exact >= kLastSafe && (exact > kLastSafe || d > 5)) {
          is_wide = true;
          wide = exact;
          break;
        }
        exact = exact * 10 + d;
      }
      if (!is_wide) return true;
    }
    for (; p != end && IsDigit(*p); ++p) {
      const Extended tenfold = wide * 10;
      wide = tenfold + (*p - '0');
      if (!(wide <= std::numeric_limits<Extended>::max())) return false;
    }
    return true;
  }
};

constexpr Extended kNotANumber = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kZero = 0;

// Reads text as a number; a NaN when it is not one or its value is beyond the extended range.
// (The value travels in a register: an out parameter would cost a slow 80-bit store and load.)
Extended ReadNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  const char* const body = p;
  DigitAccumulator digits;
  if (!digits.Read(p, end)) return kNotANumber;
  std::int64_t fraction_digits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    if (!digits.Read(p, end)) return kNotANumber;
    fraction_digits = p - fraction;
  }
  if (p == body) return kNotANumber;  // neither digits nor a separator

  int exponent = 0;
  bool negative_exponent = false;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) {
      negative_exponent = *p == '-';
      ++p;
    }
    // The digit that brings the exponent to 500 or more is the last one read.
    while (exponent < 500 && p != end && IsDigit(*p)) exponent = exponent * 10 + (*p++ - '0');
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return kNotANumber;

  const std::int64_t power = (negative_exponent ? -exponent : exponent) - fraction_digits;
  // Each branch returns at once, so the value never leaves the register stack.
  if (!digits.is_wide) {
    if (digits.exact == 0) return negative ? -kZero : kZero;
    if (power >= -kMaxExactPower && power <= kMaxExactPower) {
      // Below 2^64 times 10^27: no overflow.
      const Extended n = digits.exact;
      if (power == 0) return negative ? -n : n;
      const Extended value = power > 0 ? n * kExactPowers[power] : n / kExactPowers[-power];
      return negative ? -value : value;
    }
  } else if (power >= -kMaxExactPower && power <= kMaxExactPower) {
    const Extended value = power >= 0 ? digits.wide * kExactPowers[power] : digits.wide / kExactPowers[-power];
    if (!(value <= std::numeric_limits<Extended>::max())) return kNotANumber;
    return negative ? -value : value;
  }
  if (power > kMaxTablePower) return kNotANumber;  // at least 10^5000
  // Below 10^(4933 - 9968) a value is far under half the smallest denormal.
  if (power < kMinTablePower) return negative ? -kZero : kZero;
  Unpacked n;
  if (digits.is_wide) {
    u64 mantissa;
    unsigned sign_exponent;
    SplitBits(digits.wide, mantissa, sign_exponent);
    n = UnpackMagnitude(mantissa, sign_exponent & 0x7FFF);
  } else {
    const int shift = std::countl_zero(digits.exact);
    n = {digits.exact << shift, -shift};
  }
  const Extended value = ScaleByPowerOfTen(n.significand, n.exponent, static_cast<int>(power));
  if (!(value <= std::numeric_limits<Extended>::max())) return kNotANumber;
  return negative ? -value : value;
}

}  // namespace

std::string FormatNumber(Extended value) {
  u64 mantissa;
  unsigned sign_exponent;
  SplitBits(value, mantissa, sign_exponent);
  const bool negative = (sign_exponent & 0x8000) != 0;
  const unsigned biased = sign_exponent & 0x7FFF;
  if (biased == 0x7FFF) return SpecialText(negative, mantissa);
  if (mantissa == 0) return "0";

  int x;
  const u64 d18 = EighteenDigits(UnpackMagnitude(mantissa, biased), x);
  // 15 digits from the 16th alone: 5 or more rounds up, so a tie goes away from zero.
  u64 d15 = d18 / 1000;
  if ((d18 / 100) % 10 >= 5) {
    ++d15;
    if (d15 == 1000000000000000u) {
      d15 = 100000000000000u;
      ++x;
    }
  }
  char digits[15];
  WriteFifteenDigits(d15, digits);
  int count = 15;
  while (digits[count - 1] == '0') --count;

  char out[32];
  int n = 0;
  if (negative) out[n++] = '-';
  if (x >= -3 && x <= 15) {
    if (x >= 1) {
      const int whole = count < x ? count : x;
      std::memcpy(out + n, digits, static_cast<std::size_t>(whole));
      n += whole;
      for (int i = count; i < x; ++i) out[n++] = '0';
      if (count > x) {
        out[n++] = '.';
        std::memcpy(out + n, digits + x, static_cast<std::size_t>(count - x));
        n += count - x;
      }
    } else {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = 0; i < -x; ++i) out[n++] = '0';
      std::memcpy(out + n, digits, static_cast<std::size_t>(count));
      n += count;
    }
  } else {
    out[n++] = digits[0];
    if (count > 1) {
      out[n++] = '.';
      std::memcpy(out + n, digits + 1, static_cast<std::size_t>(count - 1));
      n += count - 1;
    }
    out[n++] = 'E';
    int e = x - 1;
    if (e < 0) {
      out[n++] = '-';
      e = -e;
    }
    char exponent_digits[8];
    int k = 0;
    do {
      exponent_digits[k++] = static_cast<char>('0' + e % 10);
      e /= 10;
    } while (e != 0);
    while (k > 0) out[n++] = exponent_digits[--k];
  }
  return std::string(out, static_cast<std::size_t>(n));
}

Extended ParseNumber(std::string_view text) {
  const Extended value = ReadNumber(text);
  if (value.IsNaN()) throw ConversionFault(text);
  return value;
}

bool TryParseNumber(std::string_view text, double& value) {
  const Extended read = ReadNumber(text);
  if (read.IsNaN()) return false;
  const double stored = read.ToDouble();
  if (std::isinf(stored)) return false;
  value = stored;
  return true;
}

}  // namespace tarvelo

/*
 * Holds one list of AVM1 actions as a macro that calls X for each row, and expands it here into
 * the ActionCode enum. Code that includes the header can expand the same list with another X, for
 * a switch or a name table that stays in step with the enum. Such an X takes four arguments and
 * may ignore those it does not need, as the enum does with version and operands. PushType stands
 * apart from the list: it tags the single values inside the payload of one action, Push.
 */
#pragma once

#include <cstdint>

// The AVM1 instruction set: one line per action, its code, the SWF version that
// introduced it and the form of its operands. Actions with codes 0x80 and up
// carry a 16-bit length and a payload; the others are one byte.
//
// X(Name, code, swfVersion, operands)
//   operands: None | U16 (frame, register count...) | Str | Push | Branch
//             | GotoFrame2 | GetUrl | GetUrl2 | WaitFrame | WaitFrame2
//             | ConstantPool | DefineFunction | DefineFunction2 | Try | With
//             | StoreRegister | SetTarget | GotoLabel

#define TINTARA_AVM1_ACTIONS(X)                                                   \
    X(End,              0x00, 1, None)         /* end of an action list */        \
    X(NextFrame,        0x04, 1, None)                                            \
    X(PreviousFrame,    0x05, 1, None)                                            \
    X(Play,             0x06, 1, None)                                            \
    X(Stop,             0x07, 1, None)                                            \
    X(ToggleQuality,    0x08, 1, None)                                            \
    X(StopSounds,       0x09, 1, None)                                            \
    X(Add,              0x0A, 4, None)         /* numeric add (SWF 4) */          \
    X(Subtract,         0x0B, 4, None)                                            \
    X(Multiply,         0x0C, 4, None)                                            \
    X(Divide,           0x0D, 4, None)                                            \
    X(Equals,           0x0E, 4, None)         /* numeric equality (SWF 4) */     \
    X(Less,             0x0F, 4, None)                                            \
    X(And,              0x10, 4, None)                                            \
    X(Or,               0x11, 4, None)                                            \
    X(Not,              0x12, 4, None)                                            \
    X(StringEquals,     0x13, 4, None)                                            \
    X(StringLength,     0x14, 4, None)                                            \
    X(StringExtract,    0x15, 4, None)                                            \
    X(Pop,              0x17, 4, None)                                            \
    X(ToInteger,        0x18, 4, None)                                            \
    X(GetVariable,      0x1C, 4, None)                                            \
    X(SetVariable,      0x1D, 4, None)                                            \
    X(SetTarget2,       0x20, 4, None)                                            \
    X(StringAdd,        0x21, 4, None)                                            \
    X(GetProperty,      0x22, 4, None)                                            \
    X(SetProperty,      0x23, 4, None)                                            \
    X(CloneSprite,      0x24, 4, None)                                            \
    X(RemoveSprite,     0x25, 4, None)                                            \
    X(Trace,            0x26, 4, None)                                            \
    X(StartDrag,        0x27, 4, None)                                            \
    X(EndDrag,          0x28, 4, None)                                            \
    X(StringLess,       0x29, 4, None)                                            \
    X(Throw,            0x2A, 7, None)                                            \
    X(CastOp,           0x2B, 7, None)                                            \
    X(ImplementsOp,     0x2C, 7, None)                                            \
    X(FSCommand2,       0x2D, 7, None)         /* mobile players only */          \
    X(RandomNumber,     0x30, 4, None)                                            \
    X(MBStringLength,   0x31, 4, None)                                            \
    X(CharToAscii,      0x32, 4, None)                                            \
    X(AsciiToChar,      0x33, 4, None)                                            \
    X(GetTime,          0x34, 4, None)                                            \
    X(MBStringExtract,  0x35, 4, None)                                            \
    X(MBCharToAscii,    0x36, 4, None)                                            \
    X(MBAsciiToChar,    0x37, 4, None)                                            \
    X(Delete,           0x3A, 5, None)                                            \
    X(Delete2,          0x3B, 5, None)                                            \
    X(DefineLocal,      0x3C, 5, None)                                            \
    X(CallFunction,     0x3D, 5, None)                                            \
    X(Return,           0x3E, 5, None)                                            \
    X(Modulo,           0x3F, 5, None)                                            \
    X(NewObject,        0x40, 5, None)                                            \
    X(DefineLocal2,     0x41, 5, None)                                            \
    X(InitArray,        0x42, 5, None)                                            \
    X(InitObject,       0x43, 5, None)                                            \
    X(TypeOf,           0x44, 5, None)                                            \
    X(TargetPath,       0x45, 5, None)                                            \
    X(Enumerate,        0x46, 5, None)                                            \
    X(Add2,             0x47, 5, None)                                            \
    X(Less2,            0x48, 5, None)                                            \
    X(Equals2,          0x49, 5, None)                                            \
    X(ToNumber,         0x4A, 5, None)                                            \
    X(ToString,         0x4B, 5, None)                                            \
    X(PushDuplicate,    0x4C, 5, None)                                            \
    X(StackSwap,        0x4D, 5, None)                                            \
    X(GetMember,        0x4E, 5, None)                                            \
    X(SetMember,        0x4F, 5, None)                                            \
    X(Increment,        0x50, 5, None)                                            \
    X(Decrement,        0x51, 5, None)                                            \
    X(CallMethod,       0x52, 5, None)                                            \
    X(NewMethod,        0x53, 5, None)                                            \
    X(InstanceOf,       0x54, 6, None)                                            \
    X(Enumerate2,       0x55, 6, None)                                            \
    X(BitAnd,           0x60, 5, None)                                            \
    X(BitOr,            0x61, 5, None)                                            \
    X(BitXor,           0x62, 5, None)                                            \
    X(BitLShift,        0x63, 5, None)                                            \
    X(BitRShift,        0x64, 5, None)                                            \
    X(BitURShift,       0x65, 5, None)                                            \
    X(StrictEquals,     0x66, 6, None)                                            \
    X(Greater,          0x67, 6, None)                                            \
    X(StringGreater,    0x68, 6, None)                                            \
    X(Extends,          0x69, 7, None)                                            \
    X(GotoFrame,        0x81, 1, U16)          /* frame index */                  \
    X(GetURL,           0x83, 1, GetUrl)       /* url, target */                  \
    X(StoreRegister,    0x87, 5, StoreRegister)/* register number (u8) */         \
    X(ConstantPool,     0x88, 5, ConstantPool) /* u16 count, strings */           \
    X(StrictMode,       0x89, 5, None)         /* u8 flag, ignored */             \
    X(WaitForFrame,     0x8A, 1, WaitFrame)    /* u16 frame, u8 skip count */     \
    X(SetTarget,        0x8B, 1, SetTarget)    /* target name */                  \
    X(GoToLabel,        0x8C, 3, GotoLabel)    /* label */                        \
    X(WaitForFrame2,    0x8D, 4, WaitFrame2)   /* u8 skip count */                \
    X(DefineFunction2,  0x8E, 7, DefineFunction2)                                 \
    X(Try,              0x8F, 7, Try)                                             \
    X(With,             0x94, 5, With)         /* u16 body size */                \
    X(Push,             0x96, 4, Push)                                            \
    X(Jump,             0x99, 4, Branch)       /* s16 offset */                   \
    X(GetURL2,          0x9A, 4, GetUrl2)      /* u8 method/flags */              \
    X(DefineFunction,   0x9B, 5, DefineFunction)                                  \
    X(If,               0x9D, 4, Branch)       /* s16 offset */                   \
    X(Call,             0x9E, 4, None)         /* payload of length 0 */          \
    X(GotoFrame2,       0x9F, 4, GotoFrame2)   /* u8 flags, [u16 scene bias] */

namespace tintara::movie::swf {

// One byte wide because that is how a code is stored, so the assembler can cast an enumerator
// straight to the byte it emits. The value also decides the layout: GotoFrame is 0x81 and takes a
// length, so frame 5 is stored as 81 02 00 05 00, while Play is the single byte 06. A code of 0x80
// or more keeps its length even without a payload, which makes Call 9E 00 00. A byte read from a
// movie may match no enumerator, since the codes have gaps such as 0x16, so a switch over them
// needs a default.
enum class ActionCode : std::uint8_t {
// Turns a row into an enumerator: X(Push, 0x96, 4, Push) becomes Push = 0x96. The version and
// operand arguments are dropped by the preprocessor, so operand words such as None or Branch need
// no declaration, and one may equal an action's name. Operand forms are not a test for having a
// payload: StrictMode is listed as None, yet the assembler writes a flag byte for it. The macro is
// undefined after the enum so that its name does not reach including files.
#define TINTARA_AVM1_ENUM(name, code, version, operands) name = code,
    // A new row in the list becomes an enumerator here with no other edit. Its name must be new,
    // or the enum does not compile; a repeated code would compile and leave two names for one
    // value, so codes have to be checked by eye. Rows are joined by backslashes into one logical
    // line, which is why their notes use block comments: a line comment would swallow the rows
    // after it. The last row has no backslash and needs one before a row is put below it.
    TINTARA_AVM1_ACTIONS(TINTARA_AVM1_ENUM)
#undef TINTARA_AVM1_ENUM
};

// Types of the values that Push (0x96) carries.
enum class PushType : std::uint8_t {
    // The tag is one byte, and the value follows in a form fixed by it, with no length of its own;
    // a reader that misjudges one value loses its place in the rest. Null and Undefined have no
    // bytes after the tag, Register, Boolean and Constant8 have one, Constant16 two, Float and
    // Integer four, Double eight, and String runs to a zero byte. The integer 5 is 07 05 00 00 00.
    // Constant index 5 is 08 05 in the short form, and 300 needs the long one, 09 2C 01.
    String = 0, Float = 1, Null = 2, Undefined = 3, Register = 4, Boolean = 5, Double = 6,
    Integer = 7, Constant8 = 8, Constant16 = 9,
};

}  // namespace tintara::movie::swf

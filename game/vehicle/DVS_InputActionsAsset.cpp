// The action asset "DVS_InputActions": the maps, actions, bindings and control schemes of
// the keyboard and mouse, the gamepad, the G920 wheel and the Oculus Touch controllers.

#include "game/vehicle/DVS_InputActionsWrapper.h"

namespace cw {

// Returns the whole asset as one JSON text, built on the first call and shared afterwards. A
// binding names its action and its schemes by text, so renaming an action or scheme means changing
// every binding that mentions it. Parts of a composite carry no reference to it and belong to the
// composite entry before them, so their order matters: Throttle's "wasd" entry is followed by an
// empty negative part and a positive part on the W key. Composite entries have empty groups; the
// scheme stands in their parts.
const std::string& DVS_InputActionsWrapper::AssetJson() {
  // The raw literals are joined by the compiler with nothing in between, and some joins fall
  // inside a JSON object, so each piece must end and the next begin exactly where the text
  // continues. Comments cannot be placed within the pieces, as they would become part of the JSON.
  // Processors change values before they reach an action: a mouse movement of 8 reaches Orbit as 2
  // through the factor 0.25, and a scroll of 120 reaches Zoom as -0.12 after scaling by 0.001 and
  // inverting. The local static is initialised once, even when several threads make the first call
  // together.
  static const std::string json = std::string(
R"json({
    "name": "DVS_InputActions",
    "maps": [
        {
            "name": "Vehicle",
            "id": "9f85d412-2227-5cdb-8c97-c36bbeaca594",
            "actions": [
                {
                    "name": "Throttle",
                    "type": "Value",
                    "id": "dce7ef52-8e60-570e-a898-5a2fffbdcd57",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Brake",
                    "type": "Value",
                    "id": "9eafa693-85f9-5a34-bc56-f2dbba756dca",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Steering",
                    "type": "Value",
                    "id": "aeb73d78-82a1-56d2-b33f-bda095f2ef8f",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Handbrake",
                    "type": "Button",
                    "id": "d2c4c27d-b91b-5681-8bbb-23f36bc58e70",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Start/Stop Engine",
                    "type": "Button",
                    "id": "4a766e40-aeb7-5edb-ad0e-29c3f02dfcf0",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Low Beam Lights",
                    "type": "Button",
                    "id": "4e5f382a-969f-5ce5-80a8-6dc3ebfbfb3d",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Interior Lights",
                    "type": "Button",
                    "id": "23e562a6-b3a8-5fa8-a2f9-108629aad42f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "High Beam Lights",
                    "type": "Button",
                    "id": "ddf46485-2d42-5079-85a3-efa7c45f48f8",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Indicator Right",
                    "type": "Button",
                    "id": "7300bb93-fdb7-522e-8b16-231ba6931d46",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Indicator Left",
                    "type": "Button",
                    "id": "bf1ed726-86b0-51d7-a5ca-66cce55bd2f9",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Indicator Hazard",
                    "type": "Button",
                    "id": "2d10e292-f972-5daa-8301-5a7ec2071649",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Gear Shift Up",
                    "type": "Button",
                    "id": "9ad7aadb-3be5-57e2-ab85-3364518fef50",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Gear Shift Down",
                    "type": "Button",
                    "id": "58047d1f-feed-552f-9689-0e3ef8f96b25",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "NOS",
                    "type": "Value",
                    "id": "317b556a-16c6-5e58-9390-db160a44ab24",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": true
                },
                {
                    "name": "Trailer Detach",
                    "type": "Button",
                    "id": "37099e09-ad4b-5da4-908f-473ae295fc00",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "N Gear",
                    "type": "Button",
                    "id": "2cba8d71-ae7d-5405-88c0-418ea2a4290a",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "1stGear",
                    "type": "Button",
                    "id": "a8d83097-f573-5faa-9338-947d27337708",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "2ndGear",
                    "type": "Button",
                    "id": "656d78d8-2185-560b-97ab-50f1cac547d6",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "3rdGear",
                    "type": "Button",
                    "id": "ea9bf047-8fc5-581e-b7d5-b7ac75a5f7b5",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "4thGear",
                    "type": "Button",
                    "id": "53d23851-d90a-5fe1-947e-2fcbbdd5961a",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "5thGear",
                    "type": "Button",
                    "id": "1efd3cc3-95b2-5fc0-af43-d46a8bf00e62",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "6thGear",
                    "type": "Button",
                    "id": "17e405d4-5e09-5a51-8633-7ee3f62369cf",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "RGear",
                    "type": "Button",
                    "id": "ac3e79fd-0656-59b1-bf3c-88886ce36dc6",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Clutch",
                    "type": "Value",
                    "id": "f4dfb44d-117f-5303-8fde-6a2e6c12dc59",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "arrows",
                    "id": "b6aad75c-7293-5cbb-a9a4-610dff381452",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Throttle",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "418a6bf2-3bd6-5e2f-8049-019416198115",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "158aad91-71c8-50b6-a42f-06d7fa17df80",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "wasd",
                    "id": "8100e778-c24d-5af7-b9f4-8b7ab221882c",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Throttle",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "764a976b-8067-5aad-9003-a9ee44da1778",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "7314b3f0-32cf-5517-8b47-dbc1b86c2e66",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "gamepads",
                    "id": "c62e370a-9de0-5aa2-9bcc-6de9dd792529",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Throttle",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
)json"
R"json(                {
                    "name": "negative",
                    "id": "604b61f4-efe2-5af4-a5e1-ad515b8bf58a",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "f1808476-c1d8-53d4-89c6-a2a3c094ac82",
                    "path": "<Gamepad>/rightTrigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "G29/920",
                    "id": "67e0ee6b-4906-5420-8017-eb15a971b448",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Throttle",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "8247db96-2c8c-5ae3-8c63-106c8d331bc8",
                    "path": "<Joystick>/stick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "b651d664-abe0-5823-ba37-a98eced88c7b",
                    "path": "<Joystick>/stick/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "2022caf1-2920-519d-81c5-5fe4f70c03ec",
                    "path": "<OculusTouchController>{RightHand}/trigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "wasd",
                    "id": "3018628c-bf5c-5b6b-8e6f-7c246c59c9ec",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Brake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "a7530e1b-425c-5bbe-9d5f-346b2bb33837",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "4b17a58b-3168-56c8-8b60-10fe699a905d",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "arrows",
                    "id": "3d5fff41-8a2b-5d02-9967-907bd22ab2f7",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Brake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "3ffccb22-35d5-591f-b473-27eb88f16eca",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "33342909-4464-5af6-b082-0df09d3b9d04",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "gamepads",
                    "id": "3de8e8c3-7568-56ec-8385-c00a511e2aea",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Brake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "48c8db50-9abf-579c-9783-5aadfac8373d",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "97e0b812-9e72-5618-a0bc-71dfeced4eaa",
                    "path": "<Gamepad>/leftTrigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "G29/920",
                    "id": "609a7bc7-8a20-5207-9210-c3ab62f799cc",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "Scale(factor=2)",
                    "groups": "",
                    "action": "Brake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "3c1345e6-09b5-5c57-87a5-262f57d7f07b",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/z",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "500ef05d-81da-5299-bf73-271c704d7fba",
                    "path": "<OculusTouchController>{LeftHand}/trigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "wasd",
                    "id": "78991861-9950-5baf-b5d3-9b4d5068319c",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Steering",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "7db6acb3-1434-50e3-9dd4-8f3e37f61d0d",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "a6e794ba-0f08-5e89-b92b-ef91b4dfaeaf",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "arrows",
                    "id": "aa87c6e4-cb52-5db1-a836-1aa2ad705f51",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Steering",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "f027a643-7591-5b46-996e-a057c67bf0a3",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "79fbb1e8-88cd-5da0-8e95-c94e70c535c3",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "gamepads",
                    "id": "b0b7dc49-f88f-5363-ab09-b0398c5a45a8",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Steering",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "f61cc16a-bbf8-5785-8180-4b395e05266f",
                    "path": "<Gamepad>/leftStick/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "4e8dbaaa-fdb8-5b69-b831-23ac7b425dfa",
                    "path": "<Gamepad>/leftStick/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "aa75d8cb-7a18-5874-9988-11ed9eea323d",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/stick/x",
)json"
R"json(                    "interactions": "",
                    "processors": "Scale",
                    "groups": "G920",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e2d38df7-7691-5dd7-acbf-c1b31daae3c8",
                    "path": "<OculusTouchController>{LeftHand}/thumbstick/x",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Steering",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "keyboard",
                    "id": "889e5276-0c83-5276-be18-428e11d3d4cb",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Handbrake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "3b79a481-613d-50cc-b527-bacbfff42889",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "668634db-510a-5865-a599-fa2d25aa4602",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "gamepads",
                    "id": "8b830352-c602-59d8-882d-19e4d76c4c69",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Handbrake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "32a9d82f-836f-59cd-904b-97b335134a9f",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "832dd88f-111d-5175-977e-e7068ecbde84",
                    "path": "<Gamepad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "d04e42ee-dbf0-5fd4-9568-0fa36816e758",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button2",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7ee63933-d42d-5d9f-a0c7-15153b4b9054",
                    "path": "<OculusTouchController>{RightHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Handbrake",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c8ee6a8d-54be-55b3-be3d-f2cc418ababb",
                    "path": "<Keyboard>/i",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Start/Stop Engine",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "609b0ae6-448d-5704-af4f-42668865e2ba",
                    "path": "<Gamepad>/buttonNorth",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Start/Stop Engine",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d3920fcd-d48f-5ebf-8e7c-6a6771554ad0",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button7",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Start/Stop Engine",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "79542689-9d7c-5dbd-a4ee-70a42f507e19",
                    "path": "<Keyboard>/l",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Low Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ec2f61b0-eab5-585e-aea2-f368b34340c3",
                    "path": "<Gamepad>/dpad/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Low Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "63b1ee41-c452-563f-8644-c796405918fa",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button10",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Low Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8a8828f5-ef0e-57ce-b83f-ec9ff6e57eb3",
                    "path": "<Keyboard>/m",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Interior Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c172cb7f-d3a6-5977-858f-f3a31b0843ed",
                    "path": "<Keyboard>/k",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "High Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "831a3046-300c-5903-b506-9658e0d335cd",
                    "path": "<Gamepad>/leftStick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "High Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "db57f398-e9c3-5fa8-85ac-7705c8304650",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button9",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "High Beam Lights",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2cc254f4-341b-5558-aa74-fb69e5eb2d50",
                    "path": "<Keyboard>/e",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Indicator Right",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9ca45794-ae8a-5dcc-a3d0-b92a93d16bae",
                    "path": "<Gamepad>/dpad/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Indicator Right",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1ed7f3d8-6328-5504-b348-1a466cff6896",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/hat/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Indicator Right",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "0e04b13f-1b65-5de2-abd4-68fd3d913596",
                    "path": "<Keyboard>/q",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Indicator Left",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "40100545-4568-5724-a44c-0422a4916df9",
                    "path": "<Gamepad>/dpad/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Indicator Left",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "31b438c0-267b-5f5b-912d-c850dce93573",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/hat/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Indicator Left",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "13cefbdf-4c70-5111-ab9a-a9fb8a6e3a77",
                    "path": "<Keyboard>/z",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Indicator Hazard",
                    "isComposite": false,
)json"
R"json(                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e0a54af6-3414-55a0-a76c-27a0f780c9a2",
                    "path": "<Gamepad>/dpad/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Indicator Hazard",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5cb18c46-6e62-584e-b01b-db80f2c869e3",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/hat/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Indicator Hazard",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "16a9c064-cd53-5319-be0d-3c01e6913dc7",
                    "path": "<Keyboard>/shift",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Gear Shift Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5305e866-a45c-5246-b9d7-83a75bfbb2c2",
                    "path": "<Gamepad>/rightShoulder",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Gear Shift Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7d473257-7681-534d-b3bb-f98adbe082ac",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button5",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Gear Shift Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8467a105-1a8e-513d-a7bb-fb506592ad1d",
                    "path": "<OculusTouchController>{RightHand}/gripPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Gear Shift Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "809fa436-59e9-5d44-9830-1617f7825bf8",
                    "path": "<Keyboard>/ctrl",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Gear Shift Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9f951ae6-78ba-5c9b-bd8a-84ae5368654e",
                    "path": "<Gamepad>/leftShoulder",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Gear Shift Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9b270b4b-4b02-5500-bbff-ca042c03ea11",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button6",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Gear Shift Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2bbd40a5-c989-52e8-a8a8-60830257abbc",
                    "path": "<OculusTouchController>{LeftHand}/gripPressed",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Gear Shift Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "keyboard",
                    "id": "86fa6011-6c29-55a4-87a2-865b4c6a97f7",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "NOS",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "dc886c7c-bcea-5c4c-8871-c0398ae21dad",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "eb8418fe-3810-5f92-8f20-df1272944abb",
                    "path": "<Keyboard>/f",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "gamepads",
                    "id": "a7c95283-800b-59cc-91a6-1104ff27b201",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "NOS",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "df83fd19-c818-512c-89ea-b0efc14d0621",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "7d23e378-8df0-5d77-8f32-c6a3611c972c",
                    "path": "<Gamepad>/buttonEast",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "1D Axis",
                    "id": "7acf0bb3-fda6-54e4-af4a-159a472b9563",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "NOS",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "f66d6e1a-b787-5512-a11c-faab490706b2",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "51d79d8b-f730-5675-af24-5a741c59decd",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/trigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "801239d0-6e47-5c74-aeed-aacdb94f1239",
                    "path": "<OculusTouchController>{RightHand}/secondaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "NOS",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "41c685c1-6905-567e-8a6a-6e36af6fa762",
                    "path": "<Keyboard>/t",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Trailer Detach",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "bdc2eee9-8d24-5517-bf0a-0fa50adfebe0",
                    "path": "<Gamepad>/rightStickPress",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Trailer Detach",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e207c2e4-cd48-5127-a4bd-4a7c2f5517ee",
                    "path": "<Keyboard>/n",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "N Gear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e60a208c-5205-55f1-a541-1fdd0f217201",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "N Gear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "fba9a36c-8f4f-556f-8eaa-b3315b3ba255",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button13",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "1stGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d444d0a0-9d23-5985-b9e6-1a41b557297b",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button14",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "2ndGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b148d5f6-e611-5a30-a7ce-b725881bb687",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button15",
                    "interactions": "",
)json"
R"json(                    "processors": "",
                    "groups": "G920",
                    "action": "3rdGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6dc7dfb0-679c-5cc2-abbd-809f85028ff9",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button16",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "4thGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "242ca005-82b1-5e8e-9a93-98490920abcc",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button17",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "5thGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a88756f2-a891-59fb-bfd9-3961114f18d9",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button18",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "6thGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9013e565-3c8a-51d5-b6c5-9b00fe5e1628",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button12",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "RGear",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "93b16ac0-17f3-536f-9bbd-b8121642e452",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/rz",
                    "interactions": "",
                    "processors": "Normalize(min=1,max=-1,zero=1)",
                    "groups": "G920",
                    "action": "Clutch",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "Camera",
            "id": "4c860c56-1e79-5a12-beb6-02dccf0b9494",
            "actions": [
                {
                    "name": "Orbit",
                    "type": "Value",
                    "id": "bdb97151-06df-501a-a7a0-6404fffdcf75",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Change Camera",
                    "type": "Button",
                    "id": "1d388554-3511-5f88-bc02-475b437d300f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Look Back",
                    "type": "Button",
                    "id": "9358d0fe-8cd8-52a2-a712-97246d480ea5",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Zoom",
                    "type": "Value",
                    "id": "f9e709ae-3730-501e-981d-d57fb0e5d1ec",
                    "expectedControlType": "Vector2",
                    "processors": "ScaleVector2(x=0.001,y=0.001),InvertVector2",
                    "interactions": "Press",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "4021f9b4-4e21-59eb-b735-e72ce282500b",
                    "path": "<Mouse>/delta",
                    "interactions": "",
                    "processors": "ScaleVector2(x=0.25,y=0.25)",
                    "groups": "Keyboard Mouse",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "gamepads",
                    "id": "6ba6b882-6a4d-5115-84a6-2ae839f538fd",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "StickDeadzone",
                    "groups": "",
                    "action": "Orbit",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "e1c96420-7c92-558d-8e82-3e93d677da60",
                    "path": "<Gamepad>/rightStick/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "69f9aba9-cef4-5228-be27-97c64fec0c6c",
                    "path": "<Gamepad>/rightStick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "b965254a-9562-5efc-93f6-6fdb333ad92d",
                    "path": "<Gamepad>/rightStick/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "e75e3aee-73d1-565c-8e80-4a9dd1695d82",
                    "path": "<Gamepad>/rightStick/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "ae2ed36c-7ff0-5349-88cc-bc061be5b93d",
                    "path": "<OculusTouchController>{RightHand}/thumbstick",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "cfc7c20a-9c90-535d-b919-4c494512e325",
                    "path": "<Keyboard>/c",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Change Camera",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "81f92d53-c40b-5ea7-9ce9-ad0febcb0ee3",
                    "path": "<Gamepad>/leftStickPress",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Change Camera",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1eabf5b5-9ac1-5617-9d90-62511dbccb62",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/button8",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Change Camera",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "0998080b-5651-547f-a042-763d9c106541",
                    "path": "<OculusTouchController>{LeftHand}/primaryButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Change Camera",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "17fa0720-cc5e-5735-9a05-3a3f19accf1e",
                    "path": "<Keyboard>/b",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Look Back",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "4786634b-a29b-5571-b79d-efaeb9ac3d4b",
                    "path": "<Gamepad>/buttonWest",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Look Back",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "33c5da37-d3a8-5874-8639-45511fbd2253",
                    "path": "<HID::Logitech G920 Driving Force Racing Wheel for Xbox One>/hat/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "G920",
                    "action": "Look Back",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7e036ab5-a0e1-5b63-9393-6023cf2c0206",
                    "path": "<OculusTouchController>{RightHand}/thumbstickClicked",
                    "interactions": "",
                    "processors": "",
                    "groups": "Oculus Quest",
                    "action": "Look Back",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "da402cb4-21ce-5bf2-a213-f8c1ffabb8e7",
                    "path": "<Mouse>/scroll",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Zoom",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "Optional",
            "id": "ad25f92d-c10b-5cac-8dfb-5d3ec1f51c17",
            "actions": [
                {
                    "name": "Slow Motion",
                    "type": "Button",
                    "id": "fbb4828c-e983-575b-9fdc-86ef0d72d79f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
)json"
R"json(                    "initialStateCheck": false
                },
                {
                    "name": "Record",
                    "type": "Button",
                    "id": "86b4fe64-73f2-581d-ae9c-a17193ce0de7",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Replay",
                    "type": "Button",
                    "id": "b76665b3-a920-54bd-b71d-fc1c340252ec",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "186d0f8c-3b91-5084-8397-35d67b248d49",
                    "path": "<Keyboard>/g",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Slow Motion",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "53406aaf-f611-5d31-a187-09ef54523a28",
                    "path": "<Keyboard>/r",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Record",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "98329c20-699f-5f7e-89ad-23a162486c64",
                    "path": "<Keyboard>/p",
                    "interactions": "",
                    "processors": "",
                    "groups": "Keyboard Mouse",
                    "action": "Replay",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Keyboard Mouse",
            "bindingGroup": "Keyboard Mouse",
            "devices": [
                {
                    "devicePath": "<Keyboard>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        },
        {
            "name": "Gamepad",
            "bindingGroup": "Gamepad",
            "devices": []
        },
        {
            "name": "G920",
            "bindingGroup": "G920",
            "devices": []
        },
        {
            "name": "Oculus Quest",
            "bindingGroup": "Oculus Quest",
            "devices": []
        }
    ]
})json");
  // Handed out by reference, so a call after the first costs no copying; storing the result in a
  // plain std::string duplicates the entire text. The string is const and lives until static
  // objects are destroyed at exit, so a reference to it can be kept while the program runs.
  return json;
}

}  // namespace cw
